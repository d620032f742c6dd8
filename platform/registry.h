#pragma once
// String values under the current user's key. On Windows they live in the
// registry; elsewhere in an INI file in the user's configuration folder
// (XDG_CONFIG_HOME honoured): key "\SOFTWARE\A\B" is the file A/B.ini there,
// value Name its entry "Name".

#include <QString>

#include <memory>

class QSettings;

class TRegistry {
 public:
  TRegistry();
  ~TRegistry();
  // Opens a key given as a path from the root; with canCreate the key exists
  // afterwards even if nothing is written. Returns whether it is open.
  bool OpenKey(const QString& key, bool canCreate);
  void CloseKey();
  // A missing value reads as the empty text; a value that is no text throws
  // ERegistryException "Invalid data type for '<name>'".
  QString ReadString(const QString& name);
  // Throws ERegistryException "Failed to set data for '<name>'" when the value
  // cannot be stored.
  void WriteString(const QString& name, const QString& value);
  bool ValueExists(const QString& name);

  // Where a key is kept on this system (a file path, or the native key).
  static QString StorageLocation(const QString& key);

 private:
  std::unique_ptr<QSettings> settings_;
};
