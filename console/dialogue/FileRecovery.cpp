/*
 * Opens a data file by a typed name and, when the open fails, asks for another on a recovery
 * screen until one opens. A reading pass wraps this: it opens the file, hands it to the caller's
 * reader, closes it and passes back the name that worked, which may differ from the one given.
 */
#include "console/dialogue/FileRecovery.h"

#include <string_view>
#include <utility>

#include "console/data/DataFile.h"
#include "console/dialogue/Console.h"
#include "console/dialogue/Dialogs.h"

namespace console {

std::string recoverFileError(Console& console, ErrorCode code) {
  const auto noHotKeyHere = console.deferHotKey();  // F10 waits until the recovery has returned
  console.clearScreen();
  std::string_view message;
  if (code == ErrorCode::BadFileName) {
    message = " *** ERROR = Bad file name ***";
  } else if (code == ErrorCode::FileNotFound || code == ErrorCode::PathNotFound) {
    message = " *** ERROR = Bad file name or path not found ***";
  } else {
    // Does not return, so `message` is set whenever the frame below is drawn.
    console.fatalError(code);
  }
  drawFrame(console, 10, 14, 14, 70);
  console.locate(11, 15);
  console.printText(message, PrintEnd::NewLine);
  console.locate(12, 15);
  console.printText(" Type the correct file name and path: ", PrintEnd::Stay);
  std::string fileName = console.readLine();
  console.locate(13, 15);
  console.printText(" Press a key to continue...", PrintEnd::NewLine);
  (void)console.readKey();
  return fileName;
}

std::string openWithRecovery(Console& console, DataFile& file, std::string fileName) {
  // Ctrl-C and F10 reach a read that spends long in one field or one run of blanks.
  file.setReadCheck([&console] { console.checkPointNow(); });
  for (;;) {
    try {
      file.openForReading(fileName);
      return fileName;
    } catch (const FileError& error) {
      fileName = recoverFileError(console, error.code);  // ends the program for other codes
    }
  }
}

std::string readFromStart(Console& console, std::string fileName,
                          const std::function<void(DataFile&)>& read) {
  DataFile file(console.files());
  std::string opened = openWithRecovery(console, file, std::move(fileName));
  read(file);
  // Skipped when `read` throws, as it does when F10 fires at a buffer refill; `file` is then
  // destroyed as the stack unwinds, before a handler further out runs.
  file.close();
  return opened;
}

}  // namespace console
