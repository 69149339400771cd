#include "text.h"

namespace {
template <typename View> View trimmed(View text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == ' ') {
        ++first;
    }
    while (last > first && text[last - 1] == ' ') {
        --last;
    }
    return text.sliced(first, last - first);
}
} // namespace

QStringView trimSpaces(QStringView text) {
    return trimmed(text);
}
QByteArrayView trimSpaces(QByteArrayView text) {
    return trimmed(text);
}
