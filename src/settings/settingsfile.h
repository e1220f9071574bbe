#pragma once
// The settings file commands' work once a file has been chosen (File > Open and Save).
class QString;
class TFrmMain;

// Loads the file into the read image, runs the page decoders and takes its symbol lines; a
// file that cannot be read or is refused gets its message and changes nothing. True when loaded.
bool openSettingsFile(TFrmMain* form, const QString& path);
// Writes the write image and the symbol lines; a failure gets its message and leaves any
// earlier file whole. True when written.
bool writeSettingsFile(TFrmMain* form, const QString& path);
