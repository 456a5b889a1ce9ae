/*
 * Settles where the shared directory is before the setup is loaded. LocateSharedDirectory turns
 * VELDOFILES into a DOS path, lets FindVeldoDir and FoundSetupDirectory name the directory, and
 * tries VELDO under HOME last. It checks whether a veldo.ini is there but reads none, so a caller
 * can still get back a directory without a setup.
 */
#include "generator/project/shared_directory.h"

#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "generator/project/setup_hint.h"

namespace veldo {

std::optional<std::string> VeldoFilesAsDosPath(const std::optional<std::string>& veldofiles) {
  if (!veldofiles || veldofiles->empty() || veldofiles->front() != '/') return veldofiles;
  std::string host = *veldofiles;
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  if (std::optional<std::string> dos_path = dos::ToDosPath(host)) return dos_path;
  return veldofiles;
}

std::optional<SharedDirectoryFound> LocateSharedDirectory(const std::optional<std::string>& veldofiles,
                                                          std::string_view program_path, int dos_major,
                                                          const std::optional<std::string>& home) {
  const std::optional<std::string> given = VeldoFilesAsDosPath(veldofiles);
  std::optional<std::string> dir = FindVeldoDir(given, program_path, dos_major);
  if (!dir) return std::nullopt;
  SharedDirectoryFound found{FoundSetupDirectory(given, program_path, *dir)};
  // A set VELDOFILES ends the search even when its directory holds no veldo.ini, so HOME cannot
  // override an explicit choice.
  if (given) return found;
  if (!found.dir.host_path && dos::IsRegularFile(GlobalSetupPath(found.dir.path))) return found;
  if (!home || home->empty() || home->front() != '/') return found;
  std::string product = *home;
  while (product.size() > 1 && product.back() == '/') product.pop_back();
  // The slash is left out for a HOME of "/", which gives "/VELDO" and not "//VELDO".
  product += product == "/" ? "VELDO" : "/VELDO";
  const std::optional<std::string> dos_product = dos::ToDosPath(product);
  if (!dos_product || !dos::IsRegularFile(GlobalSetupPath(*dos_product))) return found;
  return SharedDirectoryFound{SetupDirectory{*dos_product, false}, true};
}

std::string HomeSetupNotice(const std::string& veldo_dir) {
  return "VELDOFILES not set: using " + veldo_dir;
}

}  // namespace veldo
