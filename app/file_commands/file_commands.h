#pragma once
// The main window's File commands: New, Open (of every file kind the program shows), Save,
// Save As, Close and the recent-file list. Each works on a row of the sheet table; the calls
// that reach dialogs, the settings file, pictures, the DXF import and outside programs go
// through FileCommandServices, so that the commands test without windows.
#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "sheets/sheet_table.h"
#include <vector>

// Messages the commands show.
inline constexpr int kMessageNoMoreNames = 15;
inline constexpr int kMessageFileExists = 90;
inline constexpr int kMessageFileMissing = 130;
inline constexpr int kMessageFileOpenElsewhere = 213;
inline constexpr int kStatusPlayingMedia = 357;
// The file dialogs' titles and filter names (message texts).
inline constexpr int kTextSaveAsTitle = 397;
inline constexpr int kTextOpenTitle = 398;
inline constexpr int kTextPictureFiles = 386;
inline constexpr int kTextKbFiles = 387;
inline constexpr int kTextCircuitFiles = 389;
inline constexpr int kTextAllFiles = 390;
inline constexpr int kTextLibraryFiles = 391;
inline constexpr int kTextDxfFiles = 392;
// Yes/No questions; No is the answer that ends the command.
inline constexpr unsigned kAskYesNoFlags = 12;

inline constexpr int kRecentFileCount = 8;
// Numbered names New tries before it gives up.
inline constexpr int kLastNewSheetNumber = 999;

// Sheet flag bits the commands set: a Save As leaves the circuit "saved" (0x01, 0x02).
inline constexpr int kSheetSavedBits = 0x03;

// Every picture file Open shows in a picture window, as one filter of the Open dialog.
inline constexpr const char* kPictureFilesPattern =
    "*.bmp;*.dib;*.gif;*.jpg;*.jpe;*.jpeg;*.wmf;*.emf";

// The picture kinds of the drawing primitive that measures a picture.
enum class PictureKind { kBitmap = 11, kGif = 12, kJpeg = 13, kMetafile = 17 };
// What reading a file as one picture kind found: the picture, a file of another kind, or a
// file of this kind that cannot be shown (damaged, or a form no reader knows).
enum class PictureReading { kRead, kOtherKind, kDamaged };

// Message shown for a picture file that is of its kind but cannot be shown.
inline constexpr int kMessagePictureDamaged = 648;

// A file dialog without a title text of its own keeps the desktop's title.
inline constexpr int kNoTitleText = -1;

// One filter the file dialog offers: the message text that names it and its patterns.
struct FileFilter {
  int text = 0;         // "Circuit files"
  std::string pattern;  // "*.ct", "*.csv;*.txt", "*" for every file
};

// What the file dialog is asked.
struct FileDialogRequest {
  bool save = false;
  std::string filter;               // "*.ct", "*.gif", "*.jpg;*.jpeg" ...: the one chosen first
  int title_text = kNoTitleText;    // message text of the title
  std::vector<FileFilter> filters;  // the offered filters, each named
  std::string folder;               // where the dialog starts; empty: the current folder
  std::string proposed_name;        // Save As: the name offered
};

// Every call is the program's to answer: none falls back on an answer that does nothing in the
// running program. The stand-in before the program installs its own is InertFileCommandServices.
class FileCommandServices {
 public:
  virtual ~FileCommandServices() = default;
  // The file dialog; false when the user cancelled.
  virtual bool AskFileName(const FileDialogRequest& request, std::string* chosen) = 0;
  // Message text `number` used as format with the file name, shown with `flags`; the answer.
  virtual int AskMessage(int number, const std::string& file_name, int sheet, unsigned flags) = 0;
  virtual std::string BaseFolder() = 0;
  // The options file's "Optionen/Sicherungskopien".
  virtual bool BackupCopiesEnabled() = 0;
  // A value of the program's ini file; nullopt when it has none.
  virtual std::optional<std::string> ReadIniValue(const std::string& section,
                                                  const std::string& key) = 0;
  // The picture's size in 1/1024 units when `path` reads as a picture of `kind`.
  virtual PictureReading MeasurePicture(const std::string& path, PictureKind kind, int* width,
                                        int* height) = 0;
  // Sets the picture-kind word of a picture window (1 bitmap pictures, 2 the metafile).
  virtual void SetPictureKind(int row, int kind) = 0;
  // Reads a DXF drawing into the sheet; non-zero on success.
  virtual int ImportDxfIntoSheet(int row, const std::string& path) = 0;
  // Starts an outside program with its argument list; 32 or more when it started.
  virtual int StartProgram(const std::vector<std::string>& arguments) = 0;
  virtual void ShowStatusText(int number) = 0;
  // Rewrites the settings file, which keeps the recent-file list; 1 when written.
  virtual int WriteSettingsFile() = 0;
  virtual void ReportFileError(const std::string& file_name) = 0;
  // A project file given to Open (the dialog, the command line, the recent files) opens as
  // Project > Open opens it, or is named as damaged; 1 when the project opened.
  virtual int OpenProject(const std::string& path) = 0;
};

// Message text `number` formatted with the file name in the program's message box; a number
// without a text asks nothing and answers as the first button would.
int ShowFileMessage(int number, const std::string& file_name, int sheet, unsigned flags);

// Installs `services` (null: the inert stand-in) and gives back the previous one (null: default).
FileCommandServices* SetFileCommandServices(FileCommandServices* services);
FileCommandServices& GetFileCommandServices();

// The recent-file list: eight paths, newest first; an empty slot holds nullopt.
using RecentFileList = std::array<std::optional<std::string>, kRecentFileCount>;
const RecentFileList& GetRecentFileList();
// Replaces the list (the settings reader); at most the first eight are taken.
void SetRecentFileList(const std::vector<std::string>& paths);

// Enters `path` at the front (a known path moves there). With `write` set the settings file
// is rewritten and the main menu rebuilt.
void AddRecentFile(const char* path, int write);
// Opens entry `index` (command 9000 + index); 0 when the slot is empty or nothing opened.
int OpenRecentFile(int index);

// The Open dialog's filter, "*.ct" until an open or a caller changes it.
const std::string& GetOpenFilter();
void ResetFileCommandState();  // the filter back to "*.ct", the list emptied: for tests

// A new, empty sheet: its row, -1 when no name below 1,000 is free, else OpenSheet's answer.
int NewSheet();
// The same for a new circuit named in `folder` rather than the current folder.
int NewCircuitSheetIn(const std::string& folder);
// An empty circuit sheet for the backup of `circuit` (the file the backup was made of), under
// that file's own name so that Save writes the user's file: a window that shows the file
// unchanged is closed first; while one shows it changed, or with no name known, a new numbered
// sheet is made beside the file (or, without a name, in the current folder).
int NewSheetForBackup(const std::string& circuit);

// Opens `name` (null: asks) as the kind its extension and header say; 1 opened or activated,
// 0 nothing opened or handed to an outside program. -1 for left, top, width, height: not
// given. The row opened or activated comes back in *row_out when that is given.
int OpenAnyFile(int* row_out, const char* name, const char* filter, int left, int top, int width,
                int height, double scale);

// 1 saved, 0 failed (or, through Save As, cancelled).
int SaveSheet(int row);
// 1 saved, 0 cancelled or failed.
int SaveSheetAs(int row);
// 0 when the user kept the window, else CloseSheetContents's answer.
int CloseSheetWindow(int row);

// The name Save keeps the old file under: the file part's extension replaced by the backup
// extension; empty when the file part has no '.'.
std::string BackupFileName(const std::string& path);

// The window a circuit file asks for: width and height in pixels (-1: not given) and scale.
struct CircuitWindowPlacement {
  int width = -1, height = -1;
  double scale = 1.0;
};
// From the position line: a line without one, a scale outside 1/64..1,024 or a size no window
// can have gives -1, -1 and 1.0. Older lines (three fields) get the frame added.
CircuitWindowPlacement ReadCircuitWindowPlacement(const char* line);
// Reads the header lines as Open accepts them and the position line after them; false for a
// file of another kind, which the caller reports with the file's name.
bool ReadCircuitOpenHeader(std::FILE* file, CircuitWindowPlacement* placement);
