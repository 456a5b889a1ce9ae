#!/usr/bin/env bash
# File selection in a real terminal (tmux, 80x25): with all_dirs off and code_dir SRC,
# MAKE / Pick shows the file view, "+" marks three files and the menu bar counts 3;
# "Default Names" names the project after one of them; VELDO-FORGE===> writes the make
# file and "Edit Old File" reads the same files back; "Text Editor" hands the make
# file's host path to the user's editor as one argument and the screen comes back;
# a file named with shell characters reaches the editor as one plain argument and runs
# nothing; "Shell Out" to a COMSPEC that ends at once returns to the menu. With
# all_dirs on, the drive menu, the directory walk and list lead to the same file view.
# $1 = build directory, $2 = source directory.
set -uo pipefail
source "$(dirname "$0")/session.sh"
e2e_begin selection "${1:-}"
key_pause=0.15
expect_tries=60

# A private drive C: with the demo's shared files and a project with a SRC directory.
cp -r "$build/demo/shared" "$work/SHARED"
mkdir -p "$work/PROJ/SRC" "$work/bin"
for f in MAIN.C UTIL.C EXTRA.C; do printf 'int %s;\r\n' "${f%.C}" > "$work/PROJ/SRC/$f"; done
printf 'not code\r\n' > "$work/PROJ/SRC/README.TXT"
printf 'int odd;\r\n' > "$work/PROJ/SRC/a;rm x.c"
printf 'keep\r\n' > "$work/PROJ/SRC/x.c"
printf 'keep\r\n' > "$work/PROJ/x.c"
# The editor records each argument on a line of its own; the shell notes that it ran.
cat > "$work/bin/rec" <<'SCRIPT'
#!/bin/sh
for a in "$@"; do printf '%s\n' "$a" >> "$0.args"; done
SCRIPT
cat > "$work/bin/shell" <<'SCRIPT'
#!/bin/sh
echo ran >> "$0.ran"
SCRIPT
chmod +x "$work/bin/rec" "$work/bin/shell"

# veldo.ini fields: a text slot (zero-filled to its width) and a 16-bit word.
ini="$work/SHARED/veldo.ini"
put_text() {  # offset width text
  head -c "$2" /dev/zero | dd of="$ini" bs=1 seek="$1" conv=notrunc status=none
  printf '%s' "$3" | dd of="$ini" bs=1 seek="$1" conv=notrunc status=none
}
put_word() {  # offset value (0..255)
  printf "\\x$(printf %02x "$2")\\x00" | dd of="$ini" bs=1 seek="$1" conv=notrunc status=none
}
put_text 12 17 "SRC"            # code_dir
put_text 29 17 "C"              # source_ext_1
put_word 1700 0                 # all_dirs off
put_word 1702 0                 # all_files off
put_word 1692 1                 # name_from_code
put_text 1760 50 "$work/bin/rec"  # text_editor

start_vfe "COMSPEC='$work/bin/shell'"

check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }
count() { screen | sed -n 2p | cut -c76-78 | tr -d ' '; }
wait_file() { local i; for i in $(seq 60); do [ -s "$1" ] && return 0; sleep 0.1; done; return 1; }

expect "GLOBAL Setup"

# MAKE / Pick: the code files of SRC, sorted without regard to case.
keys M-m
expect "Pick"
keys p
expect "- a;rm x.c"
expect "- EXTRA.C"
expect "- MAIN.C"
expect "- UTIL.C"
check "README.TXT is not a code file" bash -c "! tmux -L '$sock' capture-pane -p -t vfe | grep -qF README"
keys Down      # past a;rm x.c
keys +
keys +
keys +
expect "+ UTIL.C"
expect "+ MAIN.C"
check "the menu bar counts 3" [ "$(count)" = 3 ]
keys Escape
expect_gone "+ MAIN.C"

# File Names / Default Names: the project is named after SRC\MAIN.C.
keys M-m
expect "File Names"
keys f
expect "Default Names"
keys d
expect "[ Choose Make File Name ]"
expect "SRC\\MAIN.C"
keys Down
keys Enter
expect_gone "[ Choose Make File Name ]"

# VELDO-FORGE===> writes MAIN.VFF in the project directory.
keys M-m
expect "VELDO-FORGE===>"
keys s
for i in $(seq 60); do [ -f "$work/PROJ/MAIN.VFF" ] && break; sleep 0.1; done
check "the make file is written" [ -f "$work/PROJ/MAIN.VFF" ]
expect "Press Any Key"
keys Space     # closes the writer's window; the MAKE menu is still open
expect_gone "Press Any Key"


# Reset, then Edit Old File: the same three files come back.
keys M-m
keys r
expect "VELDO-FORGE has been Reset."
check "the count is 0 after Reset" [ "$(count)" = 0 ]
keys M-m
keys e
expect "[ File To Edit: ]"
keys C-y
keys -l "main"
keys Enter
expect "[ Mark Files ]"
expect "+ SRC\\EXTRA.c"
expect "+ SRC\\MAIN.c"
expect "+ SRC\\UTIL.c"
check "the menu bar counts 3 again" [ "$(count)" = 3 ]
keys Escape
expect_gone "[ Mark Files ]"

# Text Editor on the offered make file (the one reopened, as it was typed): one
# argument, the host path of the file on disk.
keys M-m
expect "Text Editor"
sleep 0.3
before=$(screen)
keys t
expect "[ File To Edit: ]"
expect "MAIN.vff"
keys Enter
check "the editor ran" wait_file "$work/bin/rec.args"
check "the editor got the make file's host path as one argument" \
  [ "$(cat "$work/bin/rec.args" 2>/dev/null)" = "$work/PROJ/MAIN.VFF" ]
sleep 0.5
check "the screen comes back as it was" [ "$(screen)" = "$before" ]
keys Escape
expect "GLOBAL Setup"

# A file named with shell characters is one plain argument.
rm -f "$work/bin/rec.args"
keys M-m
keys t
expect "[ File To Edit: ]"
keys C-y
keys -l 'SRC\a;rm x.c'
keys Enter
check "the editor ran on the odd name" wait_file "$work/bin/rec.args"
check "the odd name is one argument" [ "$(cat "$work/bin/rec.args" 2>/dev/null)" = "$work/PROJ/SRC/a;rm x.c" ]
check "nothing else ran" [ -f "$work/PROJ/x.c" ] && [ -f "$work/PROJ/SRC/x.c" ]
keys Escape
expect "GLOBAL Setup"

# TOOLBOX / Shell Out: COMSPEC ends at once and the menu is back.
keys M-t
expect "Shell Out"
keys s
check "the command interpreter ran" wait_file "$work/bin/shell.ran"
expect "Shell Out"
keys Escape
expect "GLOBAL Setup"

keys M-x
sleep 0.5
screen | grep -q "Exit" && keys y
for i in $(seq 30); do screen | grep -qF "exit=" && break; sleep 0.1; done
check "VFE ends with status 0" bash -c "tmux -L '$sock' capture-pane -p -t vfe | grep -qF 'exit=0'"

# With all_dirs on: the drives are probed (no cache yet), C: is walked with the
# progress window, the directory list opens the file view of C:\PROJ\SRC, and leaving
# the drive menu with a file marked asks for the make-file name.
tmux -L "$sock" kill-session -t vfe 2>/dev/null
put_word 1700 1                 # all_dirs on
rm -f "$work/SHARED/drives" "$work/SHARED/C"
start_vfe
expect "GLOBAL Setup"
keys M-m
expect "Pick"
keys p
expect "[ Drives ]"
expect "Reread"
check "the drive cache is written" [ "$(cat "$work/SHARED/drives" 2>/dev/null)" = $'C:\r' ]
keys c
expect "[ Directories ]"
expect "[ Reread Directories ]"
expect 'C:\PROJ\SRC'
check "the directory cache is written" grep -q 'C:\\PROJ\\SRC' "$work/SHARED/C"
keys End
keys Up        # C:\PROJ\SRC comes before C:\SHARED
keys Enter
expect "- MAIN.C"
keys +
keys Escape
expect "[ Directories ]"
keys Escape
expect "[ Drives ]"
keys Escape
expect "Please pick your file names."
expect "[ Choose Make File Name ]"
expect 'C:\PROJ\SRC\a;rm x.c'    # the first file of the view, marked
keys Escape
keys M-x
sleep 0.5
screen | grep -q "Exit" && keys y

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "selection end to end: all ok"
