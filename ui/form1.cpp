// The main window: builds the five tabs with every control at its fixed place
// and in its start state. The behaviour of the groups lives in the .cpp file of
// each area; ConnectEvents wires them once the controls exist.

#include "ui/form1.h"

#include <QColor>

#include "config/record.h"
#include "lin/pointfile.h"
#include "ui/controlgroups.h"
#include "ui/inputkinds.h"
#include "ui/layout.h"

// Null until some caller stores the window here. The constructor below does not set it, so code
// that runs while the tabs are being built cannot reach the window through this pointer.
TForm1* Form1 = nullptr;

namespace {

// Placeholder contact details of the maker: a caption and its value on each
// line, then the e-mail and web addresses on lines of their own.
struct InfoLine {
  // Narrow literal holding UTF-8; BuildInformationTab decodes it with fromUtf8, which keeps the
  // Czech accents intact.
  const char* text;
  int left;
  int width;
  // Counts lines, not pixels: the top edge becomes 24 + row * 30, so row 6 lands at 204. Two
  // entries with the same row stand side by side, as caption and value.
  int row;
};
// The loop that reads this table runs to the size of InfoLabels, so the table must have at least
// that many entries. Value columns end at 120 + 570 = 690, the same right edge as the full-width
// lines at 24 + 666.
const std::array<InfoLine, 12> kInfoLines = {{
    {"Výrobce:", 24, 90, 0},
    {"Název výrobce", 120, 570, 0},
    {"Sídlo:", 24, 90, 1},
    {"Ulice 1, 000 00 Město", 120, 570, 1},
    {"Dílna:", 24, 90, 2},
    {"Ulice 2, 000 00 Město", 120, 570, 2},
    {"Telefon:", 24, 90, 3},
    {"+420 000 000 000", 120, 570, 3},
    {"Fax:", 24, 90, 4},
    {"+420 000 000 001", 120, 570, 4},
    {"E-mail: info@example.com", 24, 666, 5},
    {"Web: www.example.com", 24, 666, 6},
}};

}  // namespace

TForm1::TForm1() {
  SetCaption(QStringLiteral(" Ovládací program ZORVAN - VKT"));
  SetClientSize(734, 561);

  PageControl1 = Place(new TPageControl(this), 0, 0, 734, 527);
  TabSheet1 = PageControl1->AddPage(QStringLiteral("Konfigurace vstupu"));
  TabSheet2 = PageControl1->AddPage(QStringLiteral("Relé"));
  TabSheet3 = PageControl1->AddPage(QStringLiteral("Konf. an. výstupu"));
  TabSheet4 = PageControl1->AddPage(QStringLiteral("Komunikace"));
  TabSheet5 = PageControl1->AddPage(QStringLiteral("Informace"));
  PageControl1->SetActivePageIndex(0);

  // Below the tabs: the progress of the device sequences and, smaller, the
  // byte activity of the link.
  Prenos = Place(new TProgressBar(this, 0, 100), 64, 535, 520, 18);
  PrenosByte = Place(new TProgressBar(this, 0, 100), 596, 539, 128, 10);
  Prenos->SetPosition(0);
  PrenosByte->SetPosition(0);
  LabelPrenos = MakeCaption(this, QStringLiteral("Přenos"), 10, 535, 50, Prenos);
  PrenosByte->SetAccessibleName(QStringLiteral("Aktivita linky"));

  OpenDialog1 = new TOpenDialog;
  SetUpPointFileDialog(*OpenDialog1);
  SaveDialog1 = new TSaveDialog;
  SaveDialog1->DefaultExt = QStringLiteral("txt");
  SaveDialog1->Filter = kTextFileFilter;
  SaveDialog1->InitialDir = QStringLiteral("\\zorvan_VKT\\konfigurace");
  SaveDialog1->OverwritePrompt = false;
  OpenDialog2 = new TOpenDialog;
  OpenDialog2->InitialDir = QStringLiteral("\\zorvan_VKT\\konfigurace");

  BuildInputTab();
  SetInputTabOrder();
  BuildRelayTab();
  BuildOutputTab();
  BuildCommunicationTab();
  BuildInformationTab();

  CenterOnScreen();
  ConnectEvents();
}

// Frees just the three dialogs, which have no parent. The page control, the bars and the controls
// on the tabs hang in the Qt parent tree and go with the window; deleting them here as well would
// be redundant.
TForm1::~TForm1() {
  delete OpenDialog1;
  delete SaveDialog1;
  delete OpenDialog2;
}

// Tab "Konfigurace vstupu". The left column holds what every input kind needs,
// the right column the groups that only some kinds show; below them the file,
// the user note and the reference settings. The Tab key does not follow the
// columns but the order in which the tab is filled in (SetInputTabOrder).
void TForm1::BuildInputTab() {
  QWidget* tab = TabSheet1;
  constexpr int left = 12;    // left column
  constexpr int right = 376;  // right column
  constexpr int columnWidth = 336;

  // ---- heading
  Konfigurace = MakeLabel(tab, QStringLiteral("Konfigurace"), left, 8, 200);
  Konfigurace->SetFontColor(Qt::red);
  Konfigurace->SetFontBold(true);
  LabelFirmware = MakeLabel(tab, QStringLiteral("č. firmware"), right, 10, 80);
  Label78 = MakeLabel(tab, QStringLiteral("0"), right + 84, 10, 60);
  Logo = Place(new TImage(tab), 612, 4, 100, 30);
  Logo->setText(QStringLiteral("VKT"));
  Logo->SetFontBold(true);

  // ---- left column: kind, wiring, linearisation
  Vstup = MakeCombo(tab, left, 57, columnWidth, InputKindListItems());
  LabelVstup = MakeCaption(tab, QStringLiteral("Vstup"), left, 57 - kCaptionAbove, 200, Vstup);

  PripCidl = MakeCombo(tab, left, 101, columnWidth, WiringItems());
  Label3 = MakeCaption(tab, QStringLiteral("Připojení čidla"), left, 101 - kCaptionAbove, 200,
                       PripCidl);

  Linearizace = MakeCombo(tab, left, 145, columnWidth, LinearisationItems());
  Label15 = MakeCaption(tab, QStringLiteral("Linearizace"), left, 145 - kCaptionAbove, 200,
                        Linearizace);

  // ---- measuring range; Label4's caption follows the linearisation, so it
  // gets the frame's whole width
  BevelRange = MakeFrame(tab, left, 178, columnWidth, 86);
  Label4 = MakeLabel(tab, QStringLiteral("Měřicí vstupní rozsah"), left + 8, 184,
                     columnWidth - 16);
  Pocatek = MakeEdit(tab, left + 80, 206, 150);
  Label6 = MakeCaption(tab, QStringLiteral("Počátek"), left + 8, 206 + kCaptionInline, 70, Pocatek);
  Label8 = MakeLabel(tab, QString(), left + 238, 206 + kCaptionInline, 90);
  Konec = MakeEdit(tab, left + 80, 234, 150);
  Label7 = MakeCaption(tab, QStringLiteral("Konec"), left + 8, 234 + kCaptionInline, 70, Konec);
  Label9 = MakeLabel(tab, QString(), left + 238, 234 + kCaptionInline, 90);
  Label4->SetFocusControl(Pocatek);

  // ---- damping and error current
  Tlumeni = MakeEdit(tab, left + 80, 274, 80, QStringLiteral("0.5"));
  LabelTlumeni = MakeCaption(tab, QStringLiteral("Tlumení"), left, 274 + kCaptionInline, 76,
                             Tlumeni);
  LabelTlumeniUnit = MakeLabel(tab, QStringLiteral("s"), left + 166, 274 + kCaptionInline, 30);

  Chybproud = MakeCombo(tab, left, 323, columnWidth, ErrorCurrentItems(), ChoiceText::Nadproud.toString());
  LabelChybproud = MakeCaption(tab, QStringLiteral("Stav při poruše čidla"), left,
                               323 - kCaptionAbove, 250, Chybproud);

  // ---- the device transfer, the tab's main buttons
  Poslat = Place(new TButton(tab, QStringLiteral("&Uložit vše do převodníku")), left, 360, 164, 30);
  Precist = Place(new TButton(tab, QStringLiteral("&Přečíst z převodníku")), left + 172, 360, 164,
                  30);

  // ---- right column: the groups that follow the input kind
  SnOdpor = MakeEdit(tab, right, 57, 120);
  Label31 = MakeCaption(tab, QStringLiteral("Snímací odpor při měř. proudu"), right,
                        57 - kCaptionAbove, columnWidth, SnOdpor);
  Label32 = MakeLabel(tab, UnitText(UnitCode::Ohm).toString(), right + 126, 57 + kCaptionInline, 60);

  DelPomer = MakeEdit(tab, right, 101, 120, QStringLiteral("1"));
  Label10 = MakeCaption(tab, QStringLiteral("Zeslabení přídavným děličem napětí"), right,
                        101 - kCaptionAbove, columnWidth, DelPomer);
  Label11 = MakeLabel(tab, QStringLiteral("krát"), right + 126, 101 + kCaptionInline, 60);

  VzdStKon = MakeCombo(tab, right, 145, columnWidth, ColdJunctionItems(),
                       ChoiceText::InterniStudenyKonec.toString());
  OVzdStKon = MakeCaption(tab, QStringLiteral("Vzdálenost studeného konce termočlánku"), right,
                          145 - kCaptionAbove, columnWidth, VzdStKon);

  VolenaJednotka = MakeCombo(tab, right, 189, 160, UnitItems());
  Vol_Jednotka = MakeCaption(tab, QStringLiteral("Jednotka"), right, 189 - kCaptionAbove, 200,
                             VolenaJednotka);

  CelkovyOdpor = MakeEdit(tab, right, 233, 120);
  Pcelkodpor = MakeCaption(tab, QStringLiteral("Maximální odpor potenciometru"), right,
                           233 - kCaptionAbove, columnWidth, CelkovyOdpor);
  Jcelkodpor = MakeLabel(tab, UnitText(UnitCode::Ohm).toString(), right + 126, 233 + kCaptionInline, 60);

  // ---- correction of the primary value, resistance thermometers only
  Bevel9 = MakeFrame(tab, right, 268, columnWidth, 70);
  korekcePV = MakeEdit(tab, right + 176, 274, 90);
  Label1 = MakeCaption(tab, QStringLiteral("Korekce primární veličiny"), right + 8,
                       274 + kCaptionInline, 166, korekcePV);
  Label30 = MakeLabel(tab, UnitText(UnitCode::Celsius).toString(), right + 272, 274 + kCaptionInline, 40);
  Button8 = MakeButton(tab, QStringLiteral("&Uložit korekci"), right + 8, 304, 156);
  Button1 = MakeButton(tab, QStringLiteral("&Přečíst korekci"), right + 172, 304, 156);

  // ---- bottom band: configuration file, user note, reference settings
  constexpr int band = 404;
  constexpr int bandHeight = 80;
  BevelFile = MakeFrame(tab, left, band, 184, bandHeight);
  ctisoub = MakeButton(tab, QStringLiteral("Přečíst"), left + 8, band + 44, 80);
  Ulosoub = MakeButton(tab, QStringLiteral("Uložit"), left + 96, band + 44, 80);
  LabelFile = MakeCaption(tab, QStringLiteral("Konfigurace ze souboru"), left + 8, band + 12, 168,
                          ctisoub);

  constexpr int note = left + 192;
  constexpr int noteWidth = 344;
  BevelNote = MakeFrame(tab, note, band, noteWidth, bandHeight);
  EditUzPozn = MakeEdit(tab, note + 8, band + 48, noteWidth - 16);
  EditUzPozn->SetMaxLength(60);
  LabelUzPozn = MakeCaption(tab, QStringLiteral("Uživatelská poznámka"), note + 8, band + 12, 160,
                            EditUzPozn);
  Prec_Pozn = MakeButton(tab, QStringLiteral("Přečíst"), note + noteWidth - 176, band + 8, 80);
  Uloz_Pozn = MakeButton(tab, QStringLiteral("Uložit"), note + noteWidth - 88, band + 8, 80);

  constexpr int reference = note + noteWidth + 8;
  BevelReference = MakeFrame(tab, reference, band, 712 - reference, bandHeight);
  S_Dolmez = MakeButton(tab, QStringLiteral("Nastavení dolní meze"), reference + 8, band + 24,
                        712 - reference - 16);
  S_Hormez = MakeButton(tab, QStringLiteral("Nastavení horní meze"), reference + 8, band + 52,
                        712 - reference - 16);
  S_Dolmez->SetHeight(24);
  S_Hormez->SetHeight(24);
  Label18 = MakeCaption(tab, QStringLiteral("Nastavení s referencí"), reference + 8, band + 4,
                        712 - reference - 16, S_Dolmez);
  // The group above moves into the measurement window, beside the live
  // value; in its place the button that opens that window.
  BevelMereni = MakeFrame(tab, reference, band, 712 - reference, bandHeight);
  Mereni = MakeButton(tab, QStringLiteral("&Měření…"), reference + 8, band + 44, 712 - reference - 16);
  LabelMereni = MakeCaption(tab, QStringLiteral("Hlavní měřená veličina"), reference + 8, band + 12,
                            712 - reference - 16, Mereni);

  // The transport writes the attempt count here; nothing ever shows it.
  ZPocPrij = MakeLabel(tab, QStringLiteral("0"), left + 344, 366, 24);
  ZPocPrij->SetFontColor(Qt::red);
  ZPocPrij->SetFontBold(true);

  // ---- start state: the kind is not chosen yet
  EnableControls({Label4, Label6, Label7, Label8, Label9, Pocatek, Konec, Label15, Linearizace}, false);
  for (ControlGroup group : {ControlGroup::Wiring, ControlGroup::Correction, ControlGroup::SensingResistor,
                             ControlGroup::Divider, ControlGroup::ColdJunction, ControlGroup::FreeUnit,
                             ControlGroup::MaximumValue, ControlGroup::Reference})
    ShowGroup(*this, group, false);
  ZPocPrij->SetVisible(false);
}

// Tab "Relé": the four limit comparators as two rows of two like groups.
void TForm1::BuildRelayTab() {
  QWidget* tab = TabSheet2;
  constexpr int groupWidth = 348;
  constexpr int groupHeight = 216;

  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    const int x = 12 + (i % 2) * (groupWidth + 10);
    const int y = 10 + (i / 2) * (groupHeight + 12);
    ComparatorGroup& g = Comparators[static_cast<size_t>(i)];

    g.Frame = MakeFrame(tab, x, y, groupWidth, groupHeight);
    g.Heading = MakeLabel(tab, QStringLiteral("Mezní komparátor ") + n, x + 8, y + 6, 240);
    g.Heading->SetFontBold(true);
    g.Enable = Place(new TCheckBox(tab, QStringLiteral("Povolení mezního komparátoru ") + n),
                     x + 8, y + 28, groupWidth - 16, 22);
    g.Heading->SetFocusControl(g.Enable);

    g.OnLimit = MakeEdit(tab, x + 104, y + 58, 100);
    g.OnLimitCaption = MakeCaption(tab, QStringLiteral("Mez sepnutí"), x + 8,
                                   y + 58 + kCaptionInline, 94, g.OnLimit);
    g.OnLimitUnit = MakeLabel(tab, QString(), x + 210, y + 58 + kCaptionInline, 44);
    g.OffLimit = MakeEdit(tab, x + 104, y + 88, 100);
    g.OffLimitCaption = MakeCaption(tab, QStringLiteral("Mez rozepnutí"), x + 8,
                                    y + 88 + kCaptionInline, 94, g.OffLimit);
    g.OffLimitUnit = MakeLabel(tab, QString(), x + 210, y + 88 + kCaptionInline, 44);

    g.Read = MakeButton(tab, QStringLiteral("Přečíst"), x + groupWidth - 92, y + 57, 84);
    g.Write = MakeButton(tab, QStringLiteral("Uložit"), x + groupWidth - 92, y + 87, 84);

    g.DelayCaption = MakeLabel(tab, QStringLiteral("Zpoždění"), x + 8, y + 122, 120);
    g.OnDelay = MakeEdit(tab, x + 104, y + 142, 50, QStringLiteral("0"));
    g.OnDelayCaption = MakeCaption(tab, QStringLiteral("sepnutí"), x + 24,
                                   y + 142 + kCaptionInline, 78, g.OnDelay);
    g.OffDelay = MakeEdit(tab, x + 240, y + 142, 50, QStringLiteral("0"));
    g.OffDelayCaption = MakeCaption(tab, QStringLiteral("rozepnutí"), x + 166,
                                    y + 142 + kCaptionInline, 72, g.OffDelay);
    g.DelayUnit = MakeLabel(tab, QStringLiteral("s"), x + 296, y + 142 + kCaptionInline, 20);
    g.DelayCaption->SetFocusControl(g.OnDelay);

    g.Mode = MakeCombo(tab, x + 104, y + 180, 150,
                       {QStringLiteral("HYSTEREZE"), QStringLiteral("OKNO")},
                       QStringLiteral("HYSTEREZE"));
    g.ModeCaption = MakeCaption(tab, QStringLiteral("Režim relé ") + n, x + 8,
                                y + 180 + kCaptionInline, 94, g.Mode);

    // The captions are the same in all four groups; a screen reader hears
    // the comparator's number too.
    const QString ofComparator = QStringLiteral(" komparátoru ") + n;
    g.Frame->SetAccessibleName(g.Heading->Caption());
    g.OnLimit->SetAccessibleName(g.OnLimitCaption->Caption() + ofComparator);
    g.OffLimit->SetAccessibleName(g.OffLimitCaption->Caption() + ofComparator);
    g.OnDelay->SetAccessibleName(QStringLiteral("Zpoždění sepnutí") + ofComparator);
    g.OffDelay->SetAccessibleName(QStringLiteral("Zpoždění rozepnutí") + ofComparator);
    g.Read->SetAccessibleName(QStringLiteral("Přečíst komparátor ") + n);
    g.Write->SetAccessibleName(QStringLiteral("Uložit komparátor ") + n);
  }
}

// Tab "Konf. an. výstupu": the range of the current output and its two buttons.
void TForm1::BuildOutputTab() {
  QWidget* tab = TabSheet3;
  constexpr int left = 12;

  // Uses the same offsets as the range frame on the input tab, so the two tabs look alike.
  BevelOutput = MakeFrame(tab, left, 12, 336, 100);
  LabelOutputRange = MakeLabel(tab, QStringLiteral("Měřicí výstupní rozsah"), left + 8, 18, 320);
  Edit1 = MakeEdit(tab, left + 80, 42, 150);
  LabelEdit1 = MakeCaption(tab, QStringLiteral("Počátek"), left + 8, 42 + kCaptionInline, 70,
                           Edit1);
  Label23 = MakeLabel(tab, QString(), left + 238, 42 + kCaptionInline, 90);
  Edit2 = MakeEdit(tab, left + 80, 74, 150);
  LabelEdit2 = MakeCaption(tab, QStringLiteral("Konec"), left + 8, 74 + kCaptionInline, 70, Edit2);
  Label26 = MakeLabel(tab, QString(), left + 238, 74 + kCaptionInline, 90);
  // The heading was created before Edit1 and is linked to it here, as Label4 is on the input tab.
  LabelOutputRange->SetFocusControl(Edit1);

  LabelErrorCurrent = MakeLabel(tab, QStringLiteral("Chybový proud"), left + 8, 122, 200);
  // Hidden from the start; its place between the frame, which ends at 112, and the buttons at 150
  // is kept free for it.
  LabelErrorCurrent->SetVisible(false);

  Button2 = Place(new TButton(tab, QStringLiteral("&Uložit do převodníku")), left, 150, 164, 30);
  Button3 = Place(new TButton(tab, QStringLiteral("&Přečíst z převodníku")), left + 172, 150, 164,
                  30);
}

// Tab "Komunikace": the serial port, COM1 to COM8.
void TForm1::BuildCommunicationTab() {
  QStringList ports;
  // The item index is one less than the port number: index 0 is COM1, index 7 is COM8. Code that
  // turns the selection into a port name has to add 1.
  for (int n = 1; n <= 8; ++n) ports << QStringLiteral("COM%1").arg(n);
  RadioGroup1 = Place(new TRadioGroup(TabSheet4, QStringLiteral("Nast COM"), ports), 12, 12, 160,
                      250);
  // Preselects COM1, so a port is chosen from the start.
  RadioGroup1->SetItemIndex(0);
}

// Tab "Informace": the maker's contact details.
void TForm1::BuildInformationTab() {
  // InfoLabels sets the number of rounds, and entry i of the table fills label i.
  for (size_t i = 0; i < InfoLabels.size(); ++i) {
    const InfoLine& line = kInfoLines[i];
    InfoLabels[i] = MakeLabel(TabSheet5, QString::fromUtf8(line.text), line.left,
                              24 + line.row * 30, line.width);
  }
}

void TForm1::ConnectEvents() {
  ConnectStartupEvents();
  ConnectNoteEvents();
  ConnectInputKindEvents();
  ConnectValueFieldEvents();
  ConnectComparatorEvents();
  ConnectConfigFileEvents();
  ConnectMeasurementEvents();
  ConnectOutputEvents();
  ConnectWriteAllEvents();
  ConnectClosingEvents();
  ConnectReadAllEvents();
}
