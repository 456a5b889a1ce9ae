// Leaving VFE for a while: the user's text editor on a file ("Text Editor", tag 25, and
// "Special", tag 354, the special-libraries file) and the command interpreter ("Shell
// Out", tag 44). The screen is saved before and put back exactly afterwards.
#pragma once

#include <string>
#include <vector>

#include "generator/core/vfe_session.h"

namespace veldo {

constexpr int kTagTextEditor = 25;
constexpr int kTagSpecialLibraries = 354;
constexpr int kTagShellOut = 44;

// tag: 25 make file, 354 special libraries, 44 shell
void EditOrShell(VfeSession& session, int tag);

// The editor command: the setup's text editor field when it names one, else $VISUAL,
// else $EDITOR (blank values count as unset); "" when there is none. The command is
// split into words by EditorCommand, the same way whichever of the three gave it.
std::string ChosenEditor(const std::string& setup_editor);

// The argument vector that starts the editor command on a file: the command's words,
// then the file as one more argument in host form (as given when it has no host form).
std::vector<std::string> EditorCommand(const std::string& text_editor, const std::string& dos_file);

// The programs "Shell Out" tries, in order: COMSPEC, SHELL, /bin/sh (unset or empty
// variables left out).
std::vector<std::string> ShellCandidates();

// The runner's failure text for a result above 255 ("" for a child's own exit code).
std::string RunFailureText(int result);

}  // namespace veldo
