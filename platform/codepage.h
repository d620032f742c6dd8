#pragma once
// Code page 1250: the bytes of files and of the transmitter. The program's text
// is Unicode; these two functions are the only crossing.

#include <QByteArray>
#include <QString>

// A character that code page 1250 cannot hold is written as this byte.
inline constexpr char kCp1250Replacement = '?';

QByteArray ToCp1250(const QString& text);
// Every byte has a character: the five bytes that code page 1250 leaves
// undefined come back as the control characters of the same number, so that
// they survive a round trip.
QString FromCp1250(const QByteArray& bytes);
unsigned char ToCp1250Byte(QChar c);
QChar FromCp1250Byte(unsigned char b);
