#pragma once
// The main window: five tabs of the transmitter's configuration. The controls
// are public members named as the handlers use them; the handlers live in the
// .cpp file of their area (start-up and port choice, user note, input kinds,
// value fields, completeness check).

#include <array>
#include <optional>

#include "platform/controls.h"
#include "platform/dialogs.h"

struct FileConfiguration;

// What the handler of a range field (Pocatek, Konec) decided about its text.
enum class RangeFieldVerdict {
  Empty,    // no text: nothing is checked
  Refused,  // not taken: no sense resistor, no divider, or no number (its message shown)
  Taken,    // the number is the range's end now; a range or span message does not undo that
};

// Whether the note's write and read move the progress bar Prenos.
enum class NoteProgress { Shown, Hidden };

// How the write of the output range (Button2) ended.
enum class OutputWriteEnd {
  Written,
  FieldMissing,  // a field it needs was empty; its message shown
  Stopped,       // a computation or a transfer ended it
};

// Which ends of the range lie outside the range allowed for them.
struct RangeLimitsVerdict {
  bool StartOutside = false;
  bool EndOutside = false;
};

class TForm1 : public TForm {
 public:
  TForm1();
  ~TForm1() override;  // frees the file dialogs

  // ---- the window itself
  TPageControl* PageControl1;
  TTabSheet* TabSheet1;  // "Konfigurace vstupu"
  TTabSheet* TabSheet2;  // "Relé"
  TTabSheet* TabSheet3;  // "Konf. an. výstupu"
  TTabSheet* TabSheet4;  // "Komunikace"
  TTabSheet* TabSheet5;  // "Informace"
  TLabel* LabelPrenos;   // "Přenos"
  TProgressBar* Prenos;
  TProgressBar* PrenosByte;
  TOpenDialog* OpenDialog1;
  TSaveDialog* SaveDialog1;
  TOpenDialog* OpenDialog2;

  // ---- tab "Konfigurace vstupu"
  TLabel* Konfigurace;
  TImage* Logo;
  TLabel* LabelFirmware;  // "č. firmware"
  TLabel* Label78;        // the firmware number
  TLabel* LabelVstup;     // "Vstup"
  TComboBox* Vstup;
  TLabel* Label3;  // "Připojení čidla"
  TComboBox* PripCidl;
  TLabel* Label15;  // "Linearizace"
  TComboBox* Linearizace;
  TLabel* LabelTlumeni;  // "Tlumení"
  TEdit* Tlumeni;
  TLabel* LabelTlumeniUnit;  // "s"
  TBevel* BevelRange;
  TLabel* Label4;  // "Měřicí vstupní rozsah" (the caption follows the linearisation)
  TLabel* Label6;  // "Počátek"
  TEdit* Pocatek;
  TLabel* Label8;  // unit of Pocatek
  TLabel* Label7;  // "Konec"
  TEdit* Konec;
  TLabel* Label9;   // unit of Konec
  TLabel* Label31;  // "Snímací odpor při měř. proudu"
  TEdit* SnOdpor;
  TLabel* Label32;    // "Ohm"
  TLabel* OVzdStKon;  // "Vzdálenost studeného konce termočlánku"
  TComboBox* VzdStKon;
  TLabel* Label10;  // "Zeslabení přídavným děličem napětí"
  TEdit* DelPomer;
  TLabel* Label11;       // "krát"
  TLabel* Vol_Jednotka;  // "Jednotka"
  TComboBox* VolenaJednotka;
  TLabel* Pcelkodpor;  // "Maximální odpor potenciometru"
  TEdit* CelkovyOdpor;
  TLabel* Jcelkodpor;  // "Ohm"
  TBevel* Bevel9;      // frame of the correction group
  TLabel* Label1;      // "Korekce primární veličiny"
  TEdit* korekcePV;
  TLabel* Label30;   // "°C"
  TButton* Button8;  // "&Uložit korekci"
  TButton* Button1;  // "&Přečíst korekci"
  TLabel* LabelChybproud;  // "Stav při poruše čidla"
  TComboBox* Chybproud;
  TBevel* BevelFile;
  TLabel* LabelFile;  // "Konfigurace ze souboru"
  TButton* ctisoub;   // "Přečíst"
  TButton* Ulosoub;   // "Uložit"
  TBevel* BevelNote;    // frame of the user note
  TLabel* LabelUzPozn;  // "Uživatelská poznámka"
  TEdit* EditUzPozn;
  TButton* Prec_Pozn;  // "Přečíst"
  TButton* Uloz_Pozn;  // "Uložit"
  TButton* Poslat;     // "&Uložit vše do převodníku"
  TButton* Precist;    // "&Přečíst z převodníku"
  TLabel* ZPocPrij;    // attempt count of the last transaction; never shown
  TBevel* BevelReference;
  TLabel* Label18;  // "Nastavení s referencí"
  TButton* S_Dolmez;
  TButton* S_Hormez;

  // ---- tab "Relé": comparators 1..4; index 0 is comparator 1
  struct ComparatorGroup {
    TBevel* Frame;
    TLabel* Heading;          // "Mezní komparátor N"
    TCheckBox* Enable;
    TLabel* OnLimitCaption;   // "Mez sepnutí"
    TEdit* OnLimit;
    TLabel* OnLimitUnit;
    TLabel* OffLimitCaption;  // "Mez rozepnutí"
    TEdit* OffLimit;
    TLabel* OffLimitUnit;
    TLabel* DelayCaption;     // "Zpoždění"
    TLabel* OnDelayCaption;   // "sepnutí"
    TEdit* OnDelay;
    TLabel* OffDelayCaption;  // "rozepnutí"
    TEdit* OffDelay;
    TLabel* DelayUnit;        // "s"
    TLabel* ModeCaption;      // "Režim relé N"
    TComboBox* Mode;
    TButton* Read;            // "Přečíst"
    TButton* Write;           // "Uložit"
  };
  std::array<ComparatorGroup, 4> Comparators;
  // The names the handlers use: each is the member of its comparator's group.
  TCheckBox *&PovolKompar1 = Comparators[0].Enable, *&PovolKompar2 = Comparators[1].Enable,
            *&PovolKompar3 = Comparators[2].Enable, *&PovolKompar4 = Comparators[3].Enable;
  TEdit *&EMezsep1 = Comparators[0].OnLimit, *&EMezsep2 = Comparators[1].OnLimit,
        *&EMezsep3 = Comparators[2].OnLimit, *&EMezsep4 = Comparators[3].OnLimit;
  TEdit *&EMezroz1 = Comparators[0].OffLimit, *&EMezroz2 = Comparators[1].OffLimit,
        *&EMezroz3 = Comparators[2].OffLimit, *&EMezroz4 = Comparators[3].OffLimit;
  TEdit *&EZpoSep1 = Comparators[0].OnDelay, *&Ezposep2 = Comparators[1].OnDelay,
        *&EZpoSep3 = Comparators[2].OnDelay, *&EZpoSep4 = Comparators[3].OnDelay;
  TEdit *&EZpoRoz1 = Comparators[0].OffDelay, *&Ezporoz2 = Comparators[1].OffDelay,
        *&EZpoRoz3 = Comparators[2].OffDelay, *&EZpoRoz4 = Comparators[3].OffDelay;
  TComboBox *&RezimRele1 = Comparators[0].Mode, *&RezimRele2 = Comparators[1].Mode,
            *&RezimRele3 = Comparators[2].Mode, *&RezimRele4 = Comparators[3].Mode;
  TButton *&Preckomp1 = Comparators[0].Read, *&Preckomp2 = Comparators[1].Read,
          *&Preckomp3 = Comparators[2].Read, *&Preckomp4 = Comparators[3].Read;
  TButton *&Ulozkomp1 = Comparators[0].Write, *&Ulozkomp2 = Comparators[1].Write,
          *&Ulozkomp3 = Comparators[2].Write, *&Ulozkomp4 = Comparators[3].Write;
  TLabel *&Label22 = Comparators[0].OnLimitUnit, *&Label24 = Comparators[0].OffLimitUnit;
  TLabel *&Label37 = Comparators[1].OnLimitUnit, *&Label38 = Comparators[1].OffLimitUnit;
  TLabel *&Label56 = Comparators[2].OnLimitUnit, *&Label57 = Comparators[2].OffLimitUnit;
  TLabel *&Label66 = Comparators[3].OnLimitUnit, *&Label67 = Comparators[3].OffLimitUnit;

  // ---- tab "Konf. an. výstupu"
  TBevel* BevelOutput;
  TLabel* LabelOutputRange;  // "Měřicí výstupní rozsah"
  TLabel* LabelEdit1;        // "Počátek"
  TEdit* Edit1;
  TLabel* Label23;  // unit of Edit1
  TLabel* LabelEdit2;  // "Konec"
  TEdit* Edit2;
  TLabel* Label26;             // unit of Edit2
  TLabel* LabelErrorCurrent;   // "Chybový proud"; hidden
  TButton* Button2;  // "&Uložit do převodníku"
  TButton* Button3;  // "&Přečíst z převodníku"

  // ---- tab "Komunikace"
  TRadioGroup* RadioGroup1;  // "Nast COM", COM1..COM8

  // ---- tab "Informace": the maker's contact details
  std::array<TLabel*, 12> InfoLabels;

  // ---- start-up and port choice
  void FormCreate(TObject* Sender);
  void RadioGroup1Click(TObject* Sender);

  // ---- user note
  void Uloz_PoznClick(TObject* Sender);
  void Prec_PoznClick(TObject* Sender);
  // The note's write and read; the buttons show their progress in Prenos,
  // the read-all moves Prenos itself.
  void zapis_uz_pozn(NoteProgress progress);
  void cteni_uz_pozn(NoteProgress progress);
  int str1ToZnak(const QString& character);

  // ---- input kinds and their controls
  void VstupChange(TObject* Sender);
  void PrepJednotek();
  void PripCidlChange(TObject* Sender);
  void LinearizaceChange(TObject* Sender);
  void VolenaJednotkaChange(TObject* Sender);
  void VzdStKonExit(TObject* Sender);
  void ChybproudExit(TObject* Sender);

  // ---- value fields and validation
  void UpravaFormatu(QString& text);
  // `text` into `field` in the form the user's locale reads (UpravaFormatu).
  void ShowNormalised(TEdit* field, QString text);
  // The field's own text normalised and written back; the caller converts it.
  void NormaliseField(TEdit* field);
  void PocatekExit(TObject* Sender);
  void KonecExit(TObject* Sender);
  void TlumeniExit(TObject* Sender);
  void SnOdporChange(TObject* Sender);
  void SnOdporExit(TObject* Sender);
  void DelPomerChange(TObject* Sender);
  void DelPomerExit(TObject* Sender);
  void CelkovyOdporExit(TObject* Sender);
  void korekcePVExit(TObject* Sender);
  // korekcePV's handler: true when its text was a number, now PvCorrection;
  // a text that is no number is refused and emptied, an empty one ignored.
  bool TakeCorrection();
  // The range fields' handlers, as the write-all and the other callers that
  // want the verdict run them.
  RangeFieldVerdict TakeRangeStart();
  RangeFieldVerdict TakeRangeEnd();
  // The range ends against the kind's allowed range (AllowedRange) or the
  // point file's desired values; StartOutOfRangeFlag and EndOutOfRangeFlag
  // keep the verdict too.
  RangeLimitsVerdict TestMez();
  RangeLimitsVerdict TestMez1();
  // The minimum span that the range falls short of; nothing when the range is
  // wide enough or there is nothing to test. SpanErrorFlag keeps the verdict too.
  std::optional<long double> TestRozpeti();

  // ---- completeness check
  // True when every field the input kind needs is filled; otherwise the
  // first gap's message is shown and false returned.
  bool Testvyplneni();

  // ---- point file (reads the file chosen in OpenDialog1, shows Form4)
  void vyber_souboru();

  // ---- limit comparators 1..4: one family; each handler below runs the
  // family's step for its own comparator (ui/comparators.cpp)
  void EMezsep1Exit(TObject* Sender);
  void EMezsep2Exit(TObject* Sender);
  void EMezsep3Exit(TObject* Sender);
  void EMezsep4Exit(TObject* Sender);
  void EMezroz1Exit(TObject* Sender);
  void EMezroz2Exit(TObject* Sender);
  void EMezroz3Exit(TObject* Sender);
  void EMezroz4Exit(TObject* Sender);
  void EZpoSep1Exit(TObject* Sender);
  void Ezposep2Exit(TObject* Sender);
  void EZpoSep3Exit(TObject* Sender);
  void EZpoSep4Exit(TObject* Sender);
  void EZpoRoz1Exit(TObject* Sender);
  void Ezporoz2Exit(TObject* Sender);
  void EZpoRoz3Exit(TObject* Sender);
  void EZpoRoz4Exit(TObject* Sender);
  void RezimRele1Change(TObject* Sender);
  void RezimRele2Change(TObject* Sender);
  void RezimRele3Change(TObject* Sender);
  void RezimRele4Change(TObject* Sender);
  void PovolKompar1Exit(TObject* Sender);
  void PovolKompar2Exit(TObject* Sender);
  void PovolKompar3Exit(TObject* Sender);
  void PovolKompar4Exit(TObject* Sender);
  void Preckomp1Click(TObject* Sender);
  void Preckomp2Click(TObject* Sender);
  void Preckomp3Click(TObject* Sender);
  void Preckomp4Click(TObject* Sender);
  void Ulozkomp1Click(TObject* Sender);
  void Ulozkomp2Click(TObject* Sender);
  void Ulozkomp3Click(TObject* Sender);
  void Ulozkomp4Click(TObject* Sender);

  // ---- configuration text file
  void UlosoubClick(TObject* Sender);
  void ctisoubClick(TObject* Sender);
  // One configuration of a file that was read whole, into the fields.
  void ApplyConfiguration(const FileConfiguration& configuration, TObject* Sender);
  // Whether one of them is writing or reading its file now; a close asked
  // for meanwhile is refused in words that fit a file.
  bool ConfigFileInUse = false;

  // ---- range from the live value, and the measurement window
  TBevel* BevelMereni;
  TLabel* LabelMereni;  // "Hlavní měřená veličina"
  TButton* Mereni;      // "&Měření…": shows the measurement window
  void S_DolmezClick(TObject* Sender);
  void S_HormezClick(TObject* Sender);
  void MereniClick(TObject* Sender);
  // ---- current output and correction of the primary value
  void Edit1Exit(TObject* Sender);
  void Edit2Exit(TObject* Sender);
  void Button2Click(TObject* Sender);
  // Button2's write of the output range, and how it ended.
  OutputWriteEnd WriteOutputRange(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button8Click(TObject* Sender);
  void Button1Click(TObject* Sender);

  // ---- write-all "&Uložit vše do převodníku"
  // The click runs its stages one after the other; each returns false when
  // it has ended the click. The first takes the fields again and derives the
  // device codes; nothing is sent before the firmware read that follows it.
  void PoslatClick(TObject* Sender);
  bool PrepareDeviceCodes(TObject* Sender);
  // ---- closing the main window (refused while a device operation runs)
  void FormCloseQuery(TObject* Sender, bool& CanClose);

  // ---- write-all, from the firmware read on
  // The firmware number into Label78 and the linearisation it calls for;
  // false when the click is to end. Then the confirmation and every write.
  bool PrepareLinearisation();
  void WriteAllToTransmitter();

  // ---- read-all: the input configuration back from the transmitter;
  // cteni_mezi reads and shows the measuring range on its own as well
  void PrecistClick(TObject* Sender);
  void cteni_mezi();

 private:
  void BuildInputTab();
  void SetInputTabOrder();  // ui/taborder.cpp
  void BuildRelayTab();
  void BuildOutputTab();
  void BuildCommunicationTab();
  void BuildInformationTab();
  // Each area wires its own controls' events; ConnectEvents calls them all.
  void ConnectEvents();
  void ConnectStartupEvents();
  void ConnectNoteEvents();
  void ConnectInputKindEvents();
  void ConnectValueFieldEvents();
  void ConnectComparatorEvents();
  void ConnectConfigFileEvents();
  void ConnectMeasurementEvents();
  void ConnectOutputEvents();
  void ConnectWriteAllEvents();
  void ConnectClosingEvents();
  void ConnectReadAllEvents();
};

// The main window of the program, set before its creation handler runs.
extern TForm1* Form1;
