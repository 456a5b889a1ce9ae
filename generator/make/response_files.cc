/*
 * Builds the linker response files, one per model, from the template's link section.
 * WriteLinkResponseFiles prepares the object paths once, then for each model gathers the
 * libraries, has ResponseSectionText turn the directives into text and moves the finished file
 * into place. The files differ only in their libraries, and the first failure ends the run.
 */
#include "generator/make/response_files.h"

#include "common/dos/file.h"
#include "common/dos/paths.h"

namespace veldo {

namespace {

using Fields = std::array<std::string, kTemplateFieldCount>;

// Fields 1..count: Name fields write `value`, Text fields their own text, others
// nothing. `skip_text4` leaves out a Text field 4 (the last line of an ALLBUT list).
std::string ComposeLine(const Fields& fields, int count, std::string_view value,
                        bool skip_text4) {
  std::string line;
  // count may not exceed the number of template fields. The line feed is added even when no field
  // wrote anything, so such a directive gives an empty line.
  for (int i = 0; i < count; ++i) {
    switch (ClassifyKeyword(fields[i])) {
      case TemplateKeyword::Name:
        line += value;
        break;
      case TemplateKeyword::Text:
        if (!(skip_text4 && i == 3)) line += fields[i];
        break;
      default:
        break;
    }
  }
  line += '\n';
  return line;
}

std::string EachFieldAsLine(const Fields& fields) {
  std::string out;
  for (const std::string& f : fields) {
    if (!f.empty()) out += f + '\n';
  }
  return out;
}

// One list line per item; field 5 ALLBUT drops a Text field 4 on the last line.
std::string ListLines(const Fields& fields, const std::vector<std::string>& items) {
  // With a Name in field 1, the text "+" in field 4 and ALLBUT in field 5, the items A and B give
  // "A+" and "B": the last line has no continuation sign. Field 5 only steers the list and is not
  // written, hence the count of 4 below.
  const bool all_but = ClassifyKeyword(fields[4]) == TemplateKeyword::AllBut;
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    out += ComposeLine(fields, 4, items[i], all_but && i + 1 == items.size());
  }
  return out;
}

}  // namespace

// Walks the list with one switch, on: directives count only between on_kind and off_kind, and
// neither marker writes text itself. A section may open again later, and one that is never closed
// runs to the end of the list.
std::string ResponseSectionText(const TemplateList& list, DirectiveKind on_kind, DirectiveKind off_kind,
                                const std::vector<std::string>& objects,
                                const std::vector<std::string>& libraries, const ResponseNames& names) {
  std::string out;
  bool on = false;
  for (const TemplateDirective& d : list) {
    if (!on) {
      on = d.kind == on_kind;
      continue;
    }
    if (d.kind == off_kind) {
      on = false;
      continue;
    }
    switch (d.kind) {
      case DirectiveKind::E: out += ComposeLine(d.fields, 5, names.exe, false); break;
      case DirectiveKind::M: out += ComposeLine(d.fields, 5, names.map, false); break;
      case DirectiveKind::D: out += ComposeLine(d.fields, 5, names.def, false); break;
      case DirectiveKind::T: out += EachFieldAsLine(d.fields); break;
      case DirectiveKind::C: out += ListLines(d.fields, objects); break;
      case DirectiveKind::L:
        if (!libraries.empty()) out += ListLines(d.fields, libraries);
        break;
      // The counterpart of L: its fields are written only when the model has no libraries, so a
      // template can hold a line for either case.
      case DirectiveKind::LN:
        if (libraries.empty()) out += EachFieldAsLine(d.fields);
        break;
      default:
        break;
    }
  }
  return out;
}

std::vector<std::string> ResponseLibraries(const SetupRecord& setup, int model) {
  std::vector<std::string> libs;
  // model counts from 1 and must not exceed kModelCount. Entry 0 of the model's strings is not
  // taken as a library, and the first empty entry ends the list: with entries 1 and 2 filled and 3
  // empty, entry 4 is ignored.
  for (int i = 1; i < kModelStrings; ++i) {
    std::string lib = SlotText(setup.model_libs[model - 1][i]);
    if (lib.empty()) break;
    libs.push_back(std::move(lib));
  }
  return libs;
}

std::string ObjectPath(const PickedFile& file, std::string_view obj_dir) {
  std::string cut = dos::CutAtFirstPoint(file.name);
  if (obj_dir.empty()) return cut;
  std::string path(obj_dir);
  // The separator is added only where missing: "C:\OBJ" and "C:\OBJ\" both turn MAIN.C into
  // "C:\OBJ\MAIN". The path carries no extension; a template that needs one supplies it as text.
  if (path.back() != '\\' && path.back() != '/') path += '\\';
  return path + cut;
}

Outcome WriteLinkResponseFiles(const ProjectInputs& in) {
  const TemplateList& list = in.template_state->list;
  const PickedFileList& picked = *in.picked;
  const OutputNames& names = *in.names;
  SetupRecord* setup = in.setup;
  if (names.make_name.empty()) return Outcome::Failure(kResponseNoNameMessage);
  const std::string obj_dir = dos::Trim(SlotText(setup->obj_dir));
  // The trimmed directory goes back into the caller's setup before any file is opened, so it stays
  // changed even when a later step fails.
  SetSlot(setup->obj_dir, obj_dir);
  std::vector<std::string> objects;
  objects.reserve(picked.Count());
  for (const PickedFile& f : picked) objects.push_back(ObjectPath(f, obj_dir));

  // Each model's file is finished before the next is begun, so a failure at model 2 leaves the new
  // file of model 1 in place.
  for (int model = 1; model <= kModelCount; ++model) {
    const std::string file_name = LinkResponseFileName(names, model);
    dos::File file = dos::File::Open(file_name, dos::OpenMode::Write, dos::FileKind::Text);
    if (!file) return Outcome::Failure(kResponseOpenMessage);
    // The new text goes beside the old file; only a complete file replaces it, and the
    // old one is backed up just before.
    const ResponseNames values{names.exe_name, names.map_name, names.make_name};
    if (!file.Write(ResponseSectionText(list, DirectiveKind::LinkOn, DirectiveKind::LinkOff, objects,
                                        ResponseLibraries(*setup, model), values)) ||
        !file.Flush()) {
      return Outcome::Failure(kResponseWriteMessage);
    }
    if (!BackUpAndMoveIntoPlace(&file, file_name, *setup)) return Outcome::Failure(kResponseWriteMessage);
  }
  return Outcome::Ok();
}

}  // namespace veldo
