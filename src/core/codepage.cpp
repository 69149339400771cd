#include "codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

QByteArray toSingleByte(const QString& text) {
    QStringEncoder encoder("windows-1252");
    return encoder.encode(text);
}

QString widen(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

QString widen(const char* bytes) {
    return widen(QByteArray(bytes ? bytes : ""));
}
