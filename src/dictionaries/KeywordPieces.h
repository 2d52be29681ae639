#pragma once

#include <QString>
#include <QStringList>

namespace qhyf {

// The five dictionary workers. They share one cutting rule and differ in the
// extra separator "治" (the two efficacy workers and the herb indication
// worker) and in the clinical-use worker's line and bracket rules.
enum class Worker { YcgxCd, YczzCd, FjgxCd, FjzzCd, FjlcCd };

// The dictionary table (and its only field) that a worker appends to.
QString dictionaryTable(Worker kind);

// Cuts one stored text into the keywords a worker appends, left to right.
// A keyword is the text between two separators with its ASCII spaces and its
// bracketed parts left out; empty stretches give nothing. Text after the last
// separator is not a keyword: stored texts end with "。", so only texts that
// arrived another way lose their tail. A bracket that is never closed ends
// the text. The clinical-use worker also stops at the first carriage return
// and lets a bracket of either width close one of the other width.
QStringList keywordPieces(const QString &text, Worker kind);

} // namespace qhyf
