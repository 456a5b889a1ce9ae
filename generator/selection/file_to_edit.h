// The file-to-edit dialog: one field that names a file for the text editor or for
// "Edit Old File", offering the project's make file.
#pragma once

#include <string>

#include "generator/core/vfe_session.h"

namespace veldo {

constexpr int kHelpFileToEdit = 11;

enum FileToEditAnswer : int {
  kFileToEditCancelled = 0,  // Esc, or the name left empty
  kFileToEditName = 1,       // a name; SetMakeFileName has run when it differed
  kFileToEditCurrent = 3,    // the word CURRENT (any case)
};

// Offers make_name + ".VFF", else the first 35 characters of make_file_path, else
// nothing. The text typed (trimmed) is left in *typed when given.
int AskFileToEdit(VfeSession& session, std::string* typed = nullptr);

}  // namespace veldo
