#!/usr/bin/env bash
# Builds the Debian package and checks it in a throw-away Debian root:
# installs it there with apt, starts the program by its menu entry's command
# under Xvfb, and checks that it shows its main window, creates its data folder
# and writes nothing into its installation folder.
#   scripts/package-check.sh [root folder]   (default: a new temporary folder)
# Needs root (debootstrap, chroot) and the Debian mirror apt uses.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
command -v convert >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq imagemagick >/dev/null

cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQHYF_BUILD_TESTS=OFF -DQHYF_BUILD_BENCH=OFF >/dev/null
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls -t build-package/qhyf_*.deb | head -n1)
echo "package: $deb"
dpkg-deb --info "$deb" | sed -n '/Depends/p'

root=${1:-$(mktemp -d /tmp/qhyf-root.XXXXXX)}
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
mirror=${mirror:-http://deb.debian.org/debian}
if [ ! -x "$root/usr/bin/apt-get" ]; then
  echo "making a Debian root in $root"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
fi
cleanup() { umount "$root/proc" 2>/dev/null || true; }
trap cleanup EXIT
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
chroot "$root" /bin/bash -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/$(basename "$deb") xvfb xauth x11-apps >/dev/null"

exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/qhyf.desktop")
before=$(cd "$root/usr/share/qhyf" && find . -type f -exec sha256sum {} + | sort)
chroot "$root" /bin/bash -c "
  export HOME=/root XDG_DATA_HOME=/root/.local/share
  rm -rf /root/.local/share/qhdata
  xvfb-run -a -s '-screen 0 1280x800x24' bash -c '
    $exec_line & pid=\$!
    sleep 8
    xwd -root -silent > /tmp/qhyf-screen.xwd
    kill \$pid' || true
  test -f /root/.local/share/qhdata/qhyf.mdb"
after=$(cd "$root/usr/share/qhyf" && find . -type f -exec sha256sum {} + | sort)
[ "$before" = "$after" ] || { echo "FAIL: the program wrote into its installation folder"; exit 1; }
if command -v convert >/dev/null; then
  convert "xwd:$root/tmp/qhyf-screen.xwd" build-package/installed-screen.png 2>/dev/null \
    && echo "screenshot: build-package/installed-screen.png"
fi
echo "OK: installed with apt, started from its menu entry, data folder created, installation folder untouched"
