#!/usr/bin/env bash
# The name a row shows is the name its task writes, with the output folder
# holding the sources: a rename to a source's name or to another row's output
# is refused with a notice saying why, and a start that finds a row's name
# taken on disk numbers that row alone, shows its new name before it writes,
# and leaves every other row's name as it was.
#   app_names.sh TOVREL OUT_DIR MAKE_CLIPS MEDIAPROBE
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
tovrel=$1
out=$2
make_clips=$3
mediaprobe=$4
name=app_names
report=$out/report.txt
deadline_s=$(scaled_s 120)
rm -rf "$out"
mkdir -p "$out"

"$make_clips" "$out/in" >"$out/clips.txt" || fail "no input clips"
media=$out/in/media
start_window_manager
start_program "$tovrel"
expect_line rows=0

# The rows whose input is the file NAME, in row order.
rows_of() { sed -n "s/^row\([0-9]*\)\.input=.*\/$1\$/\1/p" "$report" | xargs; }
# Renames row I by typing TEXT into its edit and pressing Enter.
rename_row() {
  click_key "row$1.at"
  expect_line "selected=$1"
  click_key button.rename.at
  expect_line rename.visible=1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key --clearmodifiers Return
  expect_line rename.visible=0
}
# Expects the notice, with each of the texts given, and closes it.
expect_notice() {
  local text
  expect_line msgbox.showing=1
  text=$(value msgbox.text)
  for part in "$@"; do [[ $text == *"$part"* ]] || fail "the notice '$text' does not say '$part'"; done
  click_key msgbox.ok.screen
  expect_line msgbox.showing=0
}

choose_output_folder "$media"
# H.264 at 720p (key 503): slow enough to be seen converting.
pick_box category 1
pick_box format 3
expect_line key=503
add_files "$media" clip_a.avi clip_b.mp4 clip_c.avi
expect_line rows=3
add_files "$media" clip_b.mp4
expect_line rows=4
a=$(rows_of clip_a.avi)
c=$(rows_of clip_c.avi)
read -r b1 b2 <<<"$(rows_of clip_b.mp4)"
# The source clip_b.mp4 is in the way of both clip_b rows.
expect_line "row$a.output=clip_a.mp4"
expect_line "row$c.output=clip_c.mp4"
expect_line "row$b1.output=clip_b_1.mp4"
expect_line "row$b2.output=clip_b_2.mp4"
source_sum=$(md5sum <"$media/clip_b.mp4")

# A source's name and another row's output are refused, and say why.
rename_row "$a" clip_b
expect_notice clip_b.mp4 源文件
expect_line "row$a.output=clip_a.mp4"
rename_row "$a" clip_b_2
expect_notice clip_b_2.mp4 "第 $((b2 + 1)) 行"
expect_line "row$a.output=clip_a.mp4"

# A file takes the first clip_b row's name: that row alone is numbered, past
# the names the other rows show, and shows it once the batch runs.
echo "not the program's" >"$media/clip_b_1.mp4"
click_key button.start.at
expect_line state=converting
names="$(value "row$a.output") $(value "row$c.output") $(value "row$b1.output") $(value "row$b2.output")"
[[ $names == "clip_a.mp4 clip_c.mp4 clip_b_3.mp4 clip_b_2.mp4" ]] || fail "converting with the names $names"
wait_for "every row at 100%" all_rows_done

[[ $(cat "$media/clip_b_1.mp4") == "not the program's" ]] || fail "the file that took clip_b_1.mp4 was written over"
[[ $(md5sum <"$media/clip_b.mp4") == "$source_sum" ]] || fail "the source clip_b.mp4 was written over"
# Each row's file is its own source converted: the short clip_c lasts 1.5 s, the others 2 s.
for row in "$a" "$c" "$b1" "$b2"; do
  output=$(row_output "$row")
  probed=$("$mediaprobe" "$output") || fail "row $row's output $output cannot be read"
  echo "$probed"
  ms=$(sed -n 's/.*duration_ms=\([0-9]*\).*/\1/p' <<<"$probed")
  if [[ $row == "$c" ]]; then want=1500; else want=2000; fi
  ((ms > want - 200 && ms < want + 200)) || fail "row $row's output $output lasts $ms ms, not its source's $want"
done
close_program
echo "$name: ok"
