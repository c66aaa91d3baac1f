# Shared by the program's desktop tests (sourced after gallery_session.sh).

# Closes the program with its caption's close button, waits for it to end
# and expects exit code 0 and a log ($out/tovrel.log) without sanitizer reports.
close_program() {
  click_key close.at
  await_exit "after its close button"
}

# Starts the program on a fresh HOME and configuration in $out, reporting
# into $report, with the further VAR=VALUE settings given, and waits for its
# main window ($wid) and first report.
#   start_program TOVREL [VAR=VALUE...]
start_program() {
  local tovrel=$1
  log=$out/tovrel.log
  mkdir -p "$out/home"
  env HOME="$out/home" XDG_CONFIG_HOME="$out/config" SDL_AUDIODRIVER=dummy TOVREL_BACKEND=desktop \
    TOVREL_MAIN_REPORT="$report" "${@:2}" "$tovrel" >"$log" 2>&1 </dev/null &
  pid=$!
  wid=$(timeout "$deadline_s" xdotool search --sync --onlyvisible --name '^TovrelMP4' | head -1) ||
    fail "no main window within ${deadline_s}s"
  wait_for "the first report" test -f "$report"
}

# True while a window other than the main one has the keyboard.
main_window_inactive() { [[ "$(xdotool getactivewindow 2>/dev/null)" != "$wid" ]]; }
# Waits for the report to have the key (a wait inside $(...) could not end
# the script, so it is a step of its own).
await_key() { wait_for "'$1' in the report (line ${BASH_LINENO[0]})" has_value "$1"; }
# Clicks the point the report gives under KEY, on the window (".at") or on
# the screen (".screen"), with the given modifiers held.
click_key() {
  local key=$1
  shift
  await_key "$key"
  case $key in
    *.at) click_window_point "$(value "$key")" ;;
    *) click_screen_point "$(value "$key")" "$@" ;;
  esac
}
# Opens menu TOP of the menu bar and picks its row ITEM.
pick_menu() {
  click_key "menubar.$1.at"
  click_key "menu.item.$2.screen"
  expect_line menu.levels=0
}
# Picks row ROW of the drop-down box BOX ("category", "format").
pick_box() {
  click_key "$1.at"
  expect_line "$1.open=1"
  click_key "$1.row$2.at"
  expect_line "$1.open=0"
  expect_line "$1.index=$2"
}
# Replaces the text of the edit at the report's KEY by TEXT.
type_into() {
  click_key "$1"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$2"
}
# Adds the files NAME... of FOLDER through the open dialog (the folder typed,
# the first file clicked, the others Ctrl+clicked).
add_files() {
  local folder=$1 first=$2 file
  shift 2
  pick_menu 文件 添加多个文件
  expect_line opendlg.showing=1
  wait_for "the open dialog to be active" main_window_inactive
  click_key opendlg.name.screen
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$folder/"
  xdotool key --clearmodifiers Return
  expect_line "opendlg.path=$folder"
  click_key "opendlg.row.$first.screen"
  for file in "$@"; do click_key "opendlg.row.$file.screen" ctrl; done
  for file in "$first" "$@"; do expect_line "opendlg.row.$file.selected=1"; done
  click_key opendlg.open.screen
  expect_line opendlg.showing=0
}
# The output file of row I, as a path.
row_output() {
  local output
  output=$(value "row$1.output")
  [[ $output == /* ]] || output=$(value outputfolder)/$output
  echo "$output"
}
# The value of the report's line "KEY=value", KEY taken as written (a path).
literal_value() { awk -v k="$1=" 'index($0, k) == 1 { print substr($0, length(k) + 1); exit }' "$report"; }
# Chooses FOLDER in the select-folder dialog's tree, as a user does there:
# the deepest folder on the way to it that the tree shows is opened by a
# double click until FOLDER shows; FOLDER is clicked and Enter accepts it.
pick_folder() {
  local folder=$1 node at
  wait_for "the folder dialog to be active" main_window_inactive
  await_key folderdlg.path
  while :; do
    node=$folder
    until at=$(literal_value "folderdlg.node.$node.screen") && [[ -n $at ]]; do
      [[ $node != / ]] || fail "no folder on the way to $folder is in the tree's view"
      node=$(dirname "$node")
    done
    [[ $node != "$folder" ]] || break
    [[ $(literal_value "folderdlg.node.$node.expanded") == 0 ]] ||
      fail "$node is open, but its folder on the way to $folder is not in the tree's view"
    double_click_point "$at"
    expect_line "folderdlg.node.$node.expanded=1"
  done
  click_screen_point "$at"
  expect_line "folderdlg.path=$folder"
  xdotool key --clearmodifiers Return
  expect_line folderdlg.showing=0
}
# Chooses FOLDER as the output folder in the select-folder dialog.
choose_output_folder() {
  click_key button.browse.at
  expect_line folderdlg.showing=1
  expect_line folderdlg.title=选择输出目录
  pick_folder "$1"
  expect_line "outputfolder=$1"
}
# The number of rows whose progress reads TEXT, and whether the batch ended with every row at 100%.
rows_with() { grep -c "^row[0-9]*\.progress=$1\$" "$report" || true; }
all_rows_done() { [[ $(rows_with 100%) == "$(value rows)" ]] && has_line state=done; }
