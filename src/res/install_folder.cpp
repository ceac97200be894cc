/*
 * Derives the library folder from where the program runs. A program in <prefix>/bin yields
 * <prefix>/share/quillby/ when that directory exists; otherwise, or when /proc/self/exe cannot be
 * read, the result is empty.
 */
#include "res/install_folder.h"

#include <system_error>

std::string InstalledLibraryFolderOf(const std::filesystem::path& program) {
  const std::filesystem::path bin = program.parent_path();
  if (bin.filename() != "bin") return "";
  const std::filesystem::path folder = bin.parent_path() / "share" / "quillby";
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return "";
  return folder.lexically_normal().string() + "/";
}

std::string InstalledLibraryFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? "" : InstalledLibraryFolderOf(program);
}
