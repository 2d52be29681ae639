#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "pinyin/PinyinReading.h"

namespace qhyf::pinyin {

// A reading packed for quick matching: each syllable's spellings separated by
// '/', each syllable closed by '|' ("ren|shen|", "chong/zhong|lou|").
QByteArray packed(const Reading &reading);

// What a user typed, as a pinyin key: its ASCII letters (lower-case) and
// digits, other ASCII signs dropped. Empty when nothing is left or when the
// text holds anything that is not ASCII (a Chinese character, say).
QByteArray typedKey(QStringView typed);

// True when `key` spells the start of the reading: each syllable in turn by
// any non-empty beginning of one of its spellings, its initial, the whole
// syllable or anything between ("rs", "renshen", "rens", "rshen" for 人参;
// "mhtang" for 麻黄汤). An empty key spells every start.
bool spellsStart(QByteArrayView packedReading, QByteArrayView key);
// The same, where the key must reach into the last syllable: it spells the
// whole name.
bool spellsWhole(QByteArrayView packedReading, QByteArrayView key);

// Whether a list entry is offered for `typed`: it contains the typed text
// (letters in either case), or `key` (typedKey of it) spells its start.
bool offered(const QString &entry, QByteArrayView packedReading, const QString &typed, QByteArrayView key);

// The one name of `names` that `typed` spells whole in pinyin; empty when
// the text is no pinyin or when none or several names fit.
QString nameSpelled(const QString &typed, const QStringList &names);

} // namespace qhyf::pinyin
