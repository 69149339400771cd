#!/usr/bin/env bash
# Installs the build under /usr in a staging folder (DESTDIR) and checks the installed tree: the
# files a desktop needs and their validity by the desktop's own tools, --version, and that the
# installed program finds the simulated host where it was installed.
# Usage: check_installed_program.sh CMAKE BUILD_DIR VERSION APP_ID BRIDGE_DIR
set -euo pipefail
cmake=$1 build=$2 version=$3 id=$4 bridge_dir=$5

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

expected=(bin/bingocard bin/bingohost "$bridge_dir/libwadapi.so" "share/applications/$id.desktop"
          "share/metainfo/$id.metainfo.xml" "share/icons/hicolor/scalable/apps/$id.svg"
          share/man/man1/bingocard.1 share/man/man1/bingohost.1)
sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "$file is not installed"
done
for name in bingocard bingohost; do
    [ -x "$root/bin/$name" ] || fail "bin/$name is not executable"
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
for page in "$root"/share/man/man1/*.1; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
done

# --version answers in a terminal with no display at all, as after installing the package.
shown=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/bingocard" --version)
[ "$shown" = "bingocard $version" ] || fail "--version printed '$shown'"

# Started from a folder of its own, the installed program reaches the simulated host installed
# beside it, whose chat log then appears in that folder. Without the host it would stop at a
# message box: the loop below ends either way. Cards saved in that folder by an earlier version
# are copied into the per-user data folder.
mkdir "$stage/work"
printf '7\r\n12\r\n' >"$stage/work/VOVodav.sav"
(cd "$stage/work" &&
    exec env HOME="$stage/home" XDG_CONFIG_HOME="$stage/config" XDG_DATA_HOME="$stage/data" \
        QT_QPA_PLATFORM=offscreen "$root/bin/bingocard" >"$stage/run.log" 2>&1) &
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
echo "installed tree, desktop entry, metadata, manual pages, --version, bridge, data folder: good"
