#pragma once
// What a program does before anything else: descriptors 0 to 2 that are closed at start are
// opened on /dev/null, so that no file the program opens (the data file) takes the place of
// standard output. A closed standard output counts as one that cannot be written.

namespace console::posix {

void openMissingStandardStreams();

}  // namespace console::posix
