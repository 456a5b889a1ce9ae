/*
 * Loads the project macros and then the template script for the setup in force, and falls back to
 * the built-in script when the template cannot be opened.
 */
#include "generator/project/project_definitions.h"

#include <string>

#include "generator/definitions/definition_path.h"
#include "generator/definitions/project_macros.h"

namespace veldo {

void LoadMacrosInForce(MacroTable* macros, SetupRecord* setup, bool local_setup_active,
                       std::string_view veldo_dir) {
  LoadProjectMacros(macros, setup, PlaceOf(*setup, local_setup_active, veldo_dir));
}

TemplateReadResult LoadTemplateInForce(TemplateState* tmpl, SetupRecord* setup, bool local_setup_active,
                                       std::string_view veldo_dir) {
  ClearTemplate(tmpl);
  TemplateReadResult result = ReadTemplate(TemplatePath(*setup, local_setup_active, veldo_dir), tmpl, setup);
  if (!result.outcome) {
    if (result.outcome.message().empty()) result.outcome = Outcome::Failure(kTemplateMissingMessage);
    // ReadTemplate emptied the list before it tried to open the file, so the built-in directives
    // become the whole list.
    LoadDefaultTemplate(tmpl);
  }
  return result;
}

TemplateReadResult LoadProjectDefinitions(MacroTable* macros, TemplateState* tmpl, SetupRecord* setup,
                                          bool local_setup_active, std::string_view veldo_dir) {
  // Both steps share *setup, so whatever the macros change in it is in place when the template's
  // path is built from def_ext.
  LoadMacrosInForce(macros, setup, local_setup_active, veldo_dir);
  return LoadTemplateInForce(tmpl, setup, local_setup_active, veldo_dir);
}

}  // namespace veldo
