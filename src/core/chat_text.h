// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/byte_scan.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// The chat text as the bridge delivered it last, kept in its code page 1252 bytes. Auto mark
// reads the bytes; only what is shown or written as text is widened. The program's chat text is
// what follows auto mark's new-game cut, or the whole text until auto mark has read it.
class ChatText {
public:
    // Takes a delivered text, ended by a NUL byte, as the whole chat; null reads as empty.
    void replace(const char* delivered);

    // Everything delivered; the array may be kept (it is shared, not copied).
    const QByteArray& bytes() const { return bytes_; }
    // Where the part the program holds begins; a delivery puts it back to the start.
    qsizetype cutAt() const { return cutAt_; }
    void setCutAt(qsizetype at);
    QByteArrayView cutText() const { return QByteArrayView(bytes_).sliced(cutAt_); }
    QString text() const;

    // How many bytes at the start are known to be as they were at the last markRead(): all of
    // them while every delivery since began with the text before it, none after one that did not.
    qsizetype keptSinceRead() const { return keptSinceRead_; }
    void markRead() { keptSinceRead_ = bytes_.size(); }

    // From now on, the places where either pair stands are noted as the text comes in, while the
    // new bytes pass through the processor's caches anyway, so that a reader looking for longer
    // patterns there need not read the text again.
    void notePairs(const ByteScan::BytePair& first, const ByteScan::BytePair& second);
    // Those places, rising, for every position a pair can stand at (up to the larger distance of
    // the pairs before the end); null when other pairs are noted, or when so many stand that a
    // reading is as cheap.
    const std::vector<qsizetype>* pairPlaces(const ByteScan::BytePair& first,
                                             const ByteScan::BytePair& second) const;

private:
    bool startsWithText(const char* delivered) const;
    void appendRest(const char* rest);
    void copyWhole(const char* delivered);
    void makeRoomFor(qsizetype size);
    // Notes the places of the pairs that stand whole in the first size bytes.
    void notePlacesIn(qsizetype size);

    QByteArray bytes_;
    // The sums of the whole steps of bytes_, to tell at the next delivery whether the new text
    // starts with this one by reading it once.
    ByteScan::StepSums sums_;
    qsizetype cutAt_ = 0;
    qsizetype keptSinceRead_ = 0;

    bool notingPairs_ = false;
    ByteScan::BytePair first_{};
    ByteScan::BytePair second_{};
    bool placesKept_ = false;
    qsizetype placesNotedTo_ = 0;
    std::vector<qsizetype> places_;
};
