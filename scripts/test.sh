#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQHYF_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build build-test -j"$(nproc)"

# A throw-away PostgreSQL cluster for the tests that run on the database
# server too: made in a temporary folder by an unprivileged user (the server
# refuses to run as root), reachable only through a Unix socket in that
# folder, stopped and removed on exit whatever the tests gave.
pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
cluster=$(mktemp -d "${TMPDIR:-/tmp}/qhyf-pg.XXXXXX")
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$cluster"
  as_owner=(runuser -u nobody --)
fi
stop_cluster() {
  "${as_owner[@]}" "$pgbin/pg_ctl" -D "$cluster/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$cluster"
}
trap stop_cluster EXIT
"${as_owner[@]}" "$pgbin/initdb" -D "$cluster/data" -U qhyf --auth=trust -E UTF8 --locale=C.UTF-8 \
  >"$cluster/initdb.log"
"${as_owner[@]}" "$pgbin/pg_ctl" -D "$cluster/data" -w -l "$cluster/server.log" \
  -o "-k $cluster -c listen_addresses=''" start >/dev/null
export QHYF_TEST_DATABASE_URL="postgresql://qhyf@/postgres?host=$cluster"

cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
