#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build under /usr in a staging folder (DESTDIR) and checks the installed tree: the
# files a desktop needs and their validity by the desktop's own tools, the systemd unit, --version,
# and that the installed program finds the simulated host where it was installed. Then makes the
# Debian package and has lintian check it.
# Usage: check_installed_program.sh CMAKE CPACK BUILD_DIR VERSION APP_ID BIN_DIR BRIDGE_DIR
set -euo pipefail
cmake=$1 cpack=$2 build=$3 version=$4 id=$5 bin_dir=$6 bridge_dir=$7

stage=$(mktemp -d)
program=""
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    rm -rf "$stage"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >"$stage/install.log" ||
    fail "cmake --install failed: $(cat "$stage/install.log")"
root=$stage/usr

expected=("$bin_dir/bingocard" "$bin_dir/bingohost" "$bridge_dir/libwadapi.so"
          "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
          "share/icons/hicolor/scalable/apps/$id.svg"
          share/man/man1/bingocard.1.gz share/man/man1/bingohost.1.gz
          share/doc/bingocard/copyright share/doc/bingocard/changelog.gz
          share/doc/bingocard/changelog.Debian.gz share/doc/bingocard/examples/bingo.conf
          "lib/systemd/system/bingohost@.service")
sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "$file is not installed"
done
for name in bingocard bingohost; do
    [ -x "$root/$bin_dir/$name" ] || fail "$bin_dir/$name is not executable"
done

# Each PNG is as large as the folder it is in says: width and height from the PNG header.
for size in "${sizes[@]}"; do
    png=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
    header=$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')
    [ "$header" = "$(printf '%08x%08x' "$size" "$size")" ] || fail "$png is not ${size}x${size}"
done

desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$metainfo" >"$stage/appstream.log" 2>&1 ||
    fail "the AppStream metadata is not valid: $(cat "$stage/appstream.log")"
# The menu finds the program and its icon by these names.
grep -qx 'Exec=bingocard' "$desktop" || fail "the desktop entry does not start bingocard"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the AppStream metadata does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the AppStream metadata has no release $version"
for page in "$root"/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
done

# The unit runs the installed host; systemd's own check finds no fault in it, its program or the
# manual page it names. It checks the program on this machine's paths, so it is given an install
# of its own under the staging folder.
unit=lib/systemd/system/bingohost@.service
grep -qx "ExecStart=/usr/$bin_dir/bingohost --config /etc/bingohost/%i.conf" "$root/$unit" ||
    fail "the unit does not run /usr/$bin_dir/bingohost: $(grep ExecStart "$root/$unit")"
if command -v systemd-analyze >/dev/null; then
    "$cmake" --install "$build" --prefix "$stage/direct" >>"$stage/install.log"
    # It ignores a line it cannot read, with a word about it: any word at all is a fault.
    MANPATH=$stage/direct/share/man systemd-analyze verify "$stage/direct/$unit" \
        >"$stage/verify.log" 2>&1 && [ ! -s "$stage/verify.log" ] ||
        fail "systemd-analyze verify: $(cat "$stage/verify.log")"
else
    echo "systemd-analyze is not installed: the unit was not verified"
fi

# --version answers in a terminal with no display at all, as after installing the package.
shown=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/$bin_dir/bingocard" --version)
[ "$shown" = "bingocard $version" ] || fail "--version printed '$shown'"

# Started from a folder of its own, the installed program reaches the simulated host installed
# beside it, whose chat log then appears in that folder. Without the host it would stop at a
# message box: the loop below ends either way. Cards saved in that folder by an earlier version
# are copied into the per-user data folder.
mkdir "$stage/work"
printf '7\r\n12\r\n' >"$stage/work/VOVodav.sav"
(cd "$stage/work" &&
    exec env HOME="$stage/home" XDG_CONFIG_HOME="$stage/config" XDG_DATA_HOME="$stage/data" \
        QT_QPA_PLATFORM=offscreen "$root/$bin_dir/bingocard" >"$stage/run.log" 2>&1) &
program=$!
for _ in $(seq 100); do
    [ -s "$stage/work/demo-chat.log" ] && break
    sleep 0.1
done
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
program=""
[ -s "$stage/work/demo-chat.log" ] ||
    fail "the installed program did not load $bridge_dir/libwadapi.so: $(cat "$stage/run.log")"
cmp -s "$stage/work/VOVodav.sav" "$stage/data/bingocard/VOVodav.sav" ||
    fail "the saved cards of the working folder were not copied into the data folder"
echo "installed tree, desktop entry, metadata, manual pages, unit, --version, bridge, data folder: good"

# The Debian package of the same build: lintian finds no error and no warning. The notes it
# leaves (I:) are shown; they are explained in docs/releasing.md.
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$stage/package" >"$stage/cpack.log" 2>&1 ||
    fail "cpack -G DEB failed: $(cat "$stage/cpack.log")"
package=$(echo "$stage"/package/bingocard_*.deb)
[ -f "$package" ] || fail "cpack made no package: $(ls "$stage/package")"
lintian --fail-on error,warning --display-info "$package" >"$stage/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$stage/lintian.log")"
grep '^I: ' "$stage/lintian.log" || true
# Package and metadata name the same maintainer and homepage.
homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
contact=$(sed -n 's|.*<update_contact>\(.*\)</update_contact>.*|\1|p' "$metainfo")
[ "$(dpkg-deb --field "$package" Homepage)" = "$homepage" ] ||
    fail "the package's homepage is not the metadata's $homepage"
[[ "$(dpkg-deb --field "$package" Maintainer)" == *"<$contact>" ]] ||
    fail "the package's maintainer is not the metadata's $contact"
echo "Debian package: lintian finds no error and no warning"
