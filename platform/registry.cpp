#include "registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include "exceptions.h"

namespace {

// The components of a key written "\SOFTWARE\A\B".
QStringList KeyParts(const QString& key) {
  QString normalised = key;
  normalised.replace(QLatin1Char('/'), QLatin1Char('\\'));
  return normalised.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

#ifdef Q_OS_WIN
QString NativeKey(const QString& key) {
  return QStringLiteral("HKEY_CURRENT_USER\\") + KeyParts(key).join(QLatin1Char('\\'));
}
#else
// Key "\SOFTWARE\A\B" is the file A/B.ini in the configuration folder; an
// empty text when the key names no file or would leave the folder.
QString IniFile(const QString& key) {
  QStringList parts = KeyParts(key);
  if (!parts.isEmpty() && parts.front().compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) == 0)
    parts.removeFirst();
  if (parts.isEmpty()) return {};
  for (const QString& part : parts)
    if (part == QLatin1String(".") || part == QLatin1String("..")) return {};
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) return {};
  return QDir(base).filePath(parts.join(QLatin1Char('/')) + QStringLiteral(".ini"));
}
#endif

}  // namespace

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

QString TRegistry::StorageLocation(const QString& key) {
#ifdef Q_OS_WIN
  return NativeKey(key);
#else
  return IniFile(key);
#endif
}

bool TRegistry::OpenKey(const QString& key, bool canCreate) {
  CloseKey();
#ifdef Q_OS_WIN
  const QStringList parts = KeyParts(key);
  if (parts.isEmpty()) return false;
  if (!canCreate) {
    QStringList parent = parts;
    const QString last = parent.takeLast();
    QSettings probe(QStringLiteral("HKEY_CURRENT_USER\\") + parent.join(QLatin1Char('\\')), QSettings::NativeFormat);
    if (!probe.childGroups().contains(last, Qt::CaseInsensitive)) return false;
  }
  settings_ = std::make_unique<QSettings>(NativeKey(key), QSettings::NativeFormat);
  if (canCreate && settings_->allKeys().isEmpty()) {
    // The registry key comes into being with its first value; a value written
    // and removed leaves the key in place.
    const QString probe = QStringLiteral("__created");
    settings_->setValue(probe, QString());
    settings_->remove(probe);
    settings_->sync();
  }
  return true;
#else
  const QString path = IniFile(key);
  if (path.isEmpty()) return false;
  if (!QFileInfo::exists(path)) {
    if (!canCreate) return false;
    // The key exists from now on, even when nothing is ever written to it.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
  }
  settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
  return true;
#endif
}

void TRegistry::CloseKey() { settings_.reset(); }

QString TRegistry::ReadString(const QString& name) {
  if (!settings_) return {};
  const QVariant value = settings_->value(name);
  if (!value.isValid()) return {};
  if (value.typeId() != QMetaType::QString)
    throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
  return value.toString();
}

void TRegistry::WriteString(const QString& name, const QString& value) {
  const QString failed = QStringLiteral("Failed to set data for '%1'").arg(name);
  if (!settings_) throw ERegistryException(failed);
  settings_->setValue(name, value);
  settings_->sync();
  if (settings_->status() != QSettings::NoError) throw ERegistryException(failed);
}

bool TRegistry::ValueExists(const QString& name) { return settings_ && settings_->contains(name); }
