#pragma once
// drawimport's files: the results file read whole, and the data file written whole or not at
// all. The data go to a temporary file beside OUTPUT, are flushed to the disk, and only then
// take OUTPUT's name, so that a full disk, an error or a killed import leaves no part of a
// file under that name. Without `replace`, an existing OUTPUT is never written over, even one
// that appears while the import runs; with it, only a regular file is replaced.

#include <optional>
#include <string>
#include <string_view>

namespace drawimport {

// The file's bytes, or the system's reason it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path, std::string& text);

bool fileExists(const std::string& path);

// Writes data as the file path; on failure, the reason, with nothing left behind.
std::optional<std::string> writeFileWhole(const std::string& path, std::string_view data,
                                          bool replace);

// Lets SIGINT, SIGTERM and SIGHUP remove the temporary file of a write in progress; a file
// size limit then fails the write (SIGXFSZ ignored) instead of ending the program.
void removeTemporaryFileOnSignals();

}  // namespace drawimport
