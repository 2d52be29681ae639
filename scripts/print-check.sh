#!/bin/sh
# Checks a written report the way a word processor reads it: converts the
# OpenDocument file to plain text with LibreOffice (headless) and checks that
# its labelled lines come in the printed order, ending in the date line; then
# lays it out as PDF and measures the Chinese text as drawn: every run of
# Chinese characters must be 11 pt per character wide (a Chinese character is
# one em wide, so nine of them at 11 pt span 99 pt). A word processor that
# took the Chinese in its own default size (12 pt) fails here.
#
#   scripts/print-check.sh [report.odt]
#
# Without an argument the newest report of the print folder is checked
# ("青禾打印" in the documents folder). Installs libreoffice-writer and
# poppler-utils with apt-get when they are missing. Run by hand; not part of
# the tests.
set -eu

report=${1:-}
if [ -z "$report" ]; then
    docs=$(xdg-user-dir DOCUMENTS 2>/dev/null || echo "$HOME/Documents")
    report=$(ls -t "$docs/青禾打印"/*.odt 2>/dev/null | head -n 1 || true)
fi
if [ -z "$report" ] || [ ! -f "$report" ]; then
    echo "print-check: no report to check (give the .odt file)" >&2
    exit 2
fi

office=$(command -v soffice || command -v libreoffice || true)
if [ -z "$office" ] || ! command -v pdftotext >/dev/null; then
    echo "print-check: installing LibreOffice Writer and poppler-utils (large download)..." >&2
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        libreoffice-writer poppler-utils >/dev/null
    office=$(command -v soffice || command -v libreoffice)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$report" "$work/report.odt"
# A profile of its own, so that a running LibreOffice of the user is not disturbed.
"$office" -env:UserInstallation="file://$work/profile" --headless --convert-to "txt:Text (encoded):UTF8" \
    --outdir "$work" "$work/report.odt" >/dev/null 2>&1
text="$work/report.txt"
if [ ! -s "$text" ]; then
    echo "print-check: LibreOffice could not read $report" >&2
    exit 1
fi
# Line ends as LibreOffice writes them; a byte-order mark may lead.
sed -i 's/\r$//; 1s/^\xEF\xBB\xBF//' "$text"

first=$(head -n 1 "$text")
case "$first" in
    药材名称：*) labels="药材名称： 药材性味： 药材归经： 药材功效： 药材主治： 使用方法： 药材宜忌： 应用心得： 打印时间：" ;;
    方剂名称：*) labels="方剂名称： 方剂来源： 方剂内容： 方剂功效： 方剂主治： 使用方法： 应用心得： 打印时间：" ;;
    *) echo "print-check: not a report: first line is '$first'" >&2; exit 1 ;;
esac

status=0
line=0
for label in $labels; do
    found=$(tail -n +"$((line + 1))" "$text" | grep -n -m 1 "^$label" | cut -d: -f1 || true)
    if [ -z "$found" ]; then
        echo "FAIL: '$label' missing or out of order" >&2
        status=1
        continue
    fi
    line=$((line + found))
done
last=$(grep -v '^$' "$text" | tail -n 1)
if ! printf '%s\n' "$last" | grep -Eq '^打印时间：[0-9]{4}-[0-9]{2}-[0-9]{2}$'; then
    echo "FAIL: last line is not the date line: '$last'" >&2
    status=1
fi

if command -v unzip >/dev/null; then
    content=$(unzip -p "$report" content.xml)
    printf '%s' "$content" | grep -q 'fo:font-family="宋体"' || { echo "FAIL: text is not set in 宋体" >&2; status=1; }
    printf '%s' "$content" | grep -q 'fo:font-size="11pt"' || { echo "FAIL: text is not 11 pt" >&2; status=1; }
    printf '%s' "$content" | grep -q 'fo:font-weight="bold"' && { echo "FAIL: text is bold" >&2; status=1; }
fi

# The glyphs as laid out: each word of the PDF's text that holds no ASCII
# character is a run of Chinese characters (full-width punctuation included).
"$office" -env:UserInstallation="file://$work/profile" --headless --convert-to pdf \
    --outdir "$work" "$work/report.odt" >/dev/null 2>&1
if [ ! -s "$work/report.pdf" ]; then
    echo "FAIL: LibreOffice could not lay out $report as PDF" >&2
    status=1
else
    pdftotext -bbox "$work/report.pdf" "$work/boxes.html"
    runs=0
    grep '<word ' "$work/boxes.html" >"$work/words" || true
    while IFS= read -r word; do
        chars=$(printf '%s' "$word" | sed 's/.*">//; s/<\/word>.*//')
        printf '%s' "$chars" | LC_ALL=C grep -q '[ -~]' && continue
        count=$(printf '%s' "$chars" | LC_ALL=C.UTF-8 wc -m)
        left=$(printf '%s' "$word" | sed 's/.*xMin="\([0-9.]*\)".*/\1/')
        right=$(printf '%s' "$word" | sed 's/.*xMax="\([0-9.]*\)".*/\1/')
        size=$(awk -v l="$left" -v r="$right" -v n="$count" 'BEGIN { printf "%.2f", (r - l) / n }')
        runs=$((runs + 1))
        if ! awk -v s="$size" 'BEGIN { exit !(s > 10.8 && s < 11.2) }'; then
            echo "FAIL: '$chars' is drawn at $size pt per character, not 11 pt" >&2
            status=1
        fi
    done <"$work/words"
    if [ "$runs" -eq 0 ]; then
        echo "FAIL: no Chinese text found in the laid-out report" >&2
        status=1
    fi
fi

if [ "$status" -eq 0 ]; then
    echo "print-check: $report reads correctly ($(wc -l <"$text") lines, $runs runs of Chinese at 11 pt)"
    cat "$text"
fi
exit "$status"
