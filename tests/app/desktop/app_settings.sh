#!/usr/bin/env bash
# option.ini as users met it. A settings file that cannot be written (here
# a file-size limit: its writes fail as on a full disk) stays whole, and the
# notice shown over the window says why, with the system's reason, and names
# the settings whose values could not be used. A folder longer than a path
# can be is refused at once: the window comes up with the default folder, the
# notice is a small box naming the setting, and SIGTERM ends the program
# while that notice is up.
#   app_settings.sh TOVREL OUT_DIR
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
tovrel=$1
out=$2
name=app_settings
report=$out/report.txt
rm -rf "$out"
mkdir -p "$out"
ini=$out/config/tovrel/option.ini
mkdir -p "${ini%/*}"
start_window_manager

# The notice's lines ("|" in the report) as the array `lines`.
notice_lines() { IFS='|' read -r -a lines <<<"$(value msgbox.text)"; }

# A file of 1 MiB: a long comment, and values the program cannot use. Its
# writes may reach 512 KiB, so the start's repair cannot be written.
{
  printf '[Skin]\r\nSetSkin=2\r\n[Options]\r\nAfter_Done=999\r\nThread_Priority=-5\r\n; '
  head -c 1048576 /dev/zero | tr '\0' x
  printf '\r\n'
} >"$ini"
cp "$ini" "$out/option.ini.before"
# The limit and the ignored SIGXFSZ reach the program; what this script
# starts later writes without them.
trap '' XFSZ
ulimit -S -f 512
start_program "$tovrel"
ulimit -S -f unlimited
trap - XFSZ

expect_line msgbox.showing=1
echo "notice: $(value msgbox.text)"
notice_lines
[[ ${lines[0]} == 无法保存设置文件：* && -n ${lines[1]} ]] ||
  fail "the notice does not say that option.ini could not be saved, and why: $(value msgbox.text)"
for setting in '[Options] After_Done' '[Options] Thread_Priority'; do
  [[ "|$(value msgbox.text)|" == *"|$setting|"* ]] || fail "the notice does not name $setting: $(value msgbox.text)"
done
cmp -s "$ini" "$out/option.ini.before" || fail "option.ini changed although it could not be written whole"
click_key msgbox.ok.screen
expect_line msgbox.showing=0
close_program
cmp -s "$ini" "$out/option.ini.before" || fail "option.ini changed by the close"

# An output folder of 10 MiB.
{
  printf '[OutPath]\r\nOutPath=/'
  head -c 10485760 /dev/zero | tr '\0' a
  printf '\r\n'
} >"$ini"
rm -f "$report"
start_program "$tovrel"
expect_line msgbox.showing=1
echo "notice: $(value msgbox.text)"
[[ "|$(value msgbox.text)|" == *"|[OutPath] OutPath|"* ]] || fail "the notice does not name [OutPath] OutPath"
wait_for "the notice to be active" main_window_inactive
read -r bw bh <<<"$(wid=$(xdotool getactivewindow) window_size | tr x ' ')"
((bw < 1000 && bh < 400)) || fail "the notice is ${bw}x${bh}"
expect_line "outputfolder=$out/home/Tovrel视频软件/输出"
tr -d '\r' <"$ini" | grep -qxF "OutPath=$out/home/Tovrel视频软件/输出" || fail "option.ini keeps the refused folder"
# The session ends while the notice is up.
kill -TERM "$pid"
within_s=${TOVREL_TERMINATE_WITHIN_S:-3}
timeout "$within_s" tail -s 0.05 --pid="$pid" -f /dev/null || fail "still running $within_s s after SIGTERM"
await_exit "after SIGTERM"
echo "app_settings: ok"
