// What a project's run reads from where the setup is in force before any command: the
// project macros (which set the code-file extensions) and the template script. No
// screen: a failure comes back as the message to show.
#pragma once

#include <string_view>

#include "common/setup_record.h"
#include "generator/definitions/macro_table.h"
#include "generator/make/template_script.h"

namespace veldo {

// The project macros (LASTMACS) from the place the setup is in force.
void LoadMacrosInForce(MacroTable* macros, SetupRecord* setup, bool local_setup_active,
                       std::string_view veldo_dir);

// The template script: cleared, then read from where the setup is in force; the
// script's *MACRO lines change *setup in memory. When the file cannot be read the
// built-in script stands and the outcome holds the message to show (never empty).
TemplateReadResult LoadTemplateInForce(TemplateState* tmpl, SetupRecord* setup, bool local_setup_active,
                                       std::string_view veldo_dir);

// Both, in the order VFE reads them at its start: the macros, then the template.
TemplateReadResult LoadProjectDefinitions(MacroTable* macros, TemplateState* tmpl, SetupRecord* setup,
                                          bool local_setup_active, std::string_view veldo_dir);

}  // namespace veldo
