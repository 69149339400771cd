#pragma once

#include <QByteArray>
#include <QString>

// The bridge speaks code page 1252. These two are the only places where text changes form.
QByteArray toSingleByte(const QString& text);
QString widen(const char* bytes);
QString widen(const QByteArray& bytes);
