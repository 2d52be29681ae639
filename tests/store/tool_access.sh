#!/usr/bin/env bash
# The shipped data file opens by hand with the sqlcipher tool, the database
# password and the page size the README gives, and not with plain sqlite3.
set -u
file=$1
tables=$(printf "PRAGMA key='QrTbVnLpXwKeJsa8152M';\nPRAGMA cipher_page_size=4096;\nSELECT count(*) FROM sqlite_master WHERE type='table';\n" \
  | sqlcipher "$file" 2>&1 | tail -n1)
if [ "$tables" != "13" ]; then
  echo "FAIL: sqlcipher with the password read '$tables', expected 13 tables"
  exit 1
fi
wrong=$(printf "PRAGMA key='another password';\nPRAGMA cipher_page_size=4096;\nSELECT count(*) FROM sqlite_master;\n" \
  | sqlcipher "$file" 2>&1 | tail -n1)
if [ "$wrong" = "13" ] || [ "$wrong" = "0" ]; then
  echo "FAIL: sqlcipher read the file with another password"
  exit 1
fi
if sqlite3 "$file" "SELECT count(*) FROM sqlite_master" >/dev/null 2>&1; then
  echo "FAIL: plain sqlite3 read the file"
  exit 1
fi
echo "1 passed, 0 failed"
