// MainDialog: the program's main window. A row of tool buttons, the search
// bar (headword and full-text modes), the splitter with the headword list
// and the entry pane, the count text. It owns the dictionary, the browse
// session (app/core/BrowseSession.h: what is shown and recorded, decided
// without widgets) and the settings for the run. Its controls report the
// user's acts to the session and render the view it answers with.
//
// Start-up: construct, then Initialise() (opens the dictionary, reads the
// settings, places the window, shows a start entry); the caller shows the
// window unless StartFailed(). Shutdown() (also run by closing the window)
// writes the settings back.
//
// Keys go through accelerator table 102 before any control sees them; every
// command has one function, reached through RunCommand with its number.
#pragma once

#include "app/AppState.h"
#include "app/core/BackgroundGesture.h"
#include "app/core/BrowseSession.h"
#include "app/core/Commands.h"
#include "app/core/LookupRequest.h"
#include "app/core/Settings.h"
#include "app/core/WindowPlacement.h"
#include "app/core/WordLists.h"
#include "engine/DictionaryFile.h"
#include "games/widgets/GamesHost.h"
#include "presentation/GlyphMetrics.h"
#include "presentation/widgets/EntryPaneHost.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QSizeGrip;
class QTimer;

namespace lexvra {

class BitmapButton;
class CHeadView;
class CHeadView2;
class GamesDialog;
class HistoryWindow;
class InstanceServer;
class WordListsWindow;
class PaneSplitter;
class QuickLookup;
class SearchEdit;
class SelectionShortcut;
class SettingsStore;
class SoundPlayer;
class WindowPalette;

class MainDialog : public QWidget, public EntryPaneHost, public GamesHost {
  Q_OBJECT
 public:
  struct Options {
    QString dictionaryPath;      // empty: lexvra.dic on the data search path
    QString settingsPath;        // empty: the program's settings file
    bool singleInstance = true;  // answer other starts at instanceSocket
    QString instanceSocket;      // the caller holds the instance lock beside it
    uint32_t startSeed = 0;      // 0: seeded from the clock
    // The History list and the word lists (empty: beside a settings file
    // given above, else the user's files of app/core/UserFiles.h).
    QString historyPath;
    QString wordListsPath;
    // Ask the desktop portal on the session bus for the global shortcut and
    // the colour scheme.
    bool desktopPortal = true;
    // Show the window from Initialise as soon as its place is known (the
    // program does; tests show it themselves).
    bool showOncePlaced = false;
    // Start the quick lookup's clipboard and selection watch and the
    // desktop's shortcut right after the first paint rather than before
    // it (a lookup asked for before then starts them at once).
    bool watchAfterFirstPaint = false;
  };

  explicit MainDialog(const Options& options, QWidget* parent = nullptr);
  ~MainDialog() override;
  Q_DISABLE_COPY(MainDialog)

  // The start-up sequence; shows "Failed to open LEXVRA dictionary file",
  // with the file and the reason beneath, when the dictionary cannot be
  // opened.
  void Initialise();
  bool StartFailed() const { return m_startFailed; }
  // Right after show(): makes ready what the first paint draws, while the
  // window system maps the window and before it asks for the paint.
  void PrepareFirstPaint();
  // The shutdown sequence; runs once.
  void Shutdown();

  // Runs command `id` as its button, menu item or key does.
  void RunCommand(int id);

  // Brings the window to the front (a second start or the desktop's
  // shortcut asked for it), with the activation token that came with the
  // request, which a Wayland compositor needs to give the window the focus
  // ("" none).
  void BringToFront(const QString& activationToken = QString());

  // A lookup asked for from outside (lexvra --lookup WORD, --lookup-selection,
  // handed over by another start or given to this one): the window comes to
  // the front and looks the word up as a copied one, or looks the selection
  // up as the desktop's shortcut does. False when there was nothing to look
  // up or the window cannot.
  bool LookUpRequest(const LookupRequest& lookup);

  // Test hook: the values shared with the copy dialog and quick lookup.
  AppState& TEST_State() { return m_state; }

  // Read access for the tests and the benchmarks.
  const BrowseSession& Session() const { return m_session; }
  DictionaryFile& Dictionary() { return m_dict; }
  CHeadView* List() const { return m_list; }
  CHeadView2* EntryPane() const { return m_pane; }
  QuickLookup* QuickLookupWatch() const { return m_quickLookup; }
  SelectionShortcut* SelectionLookup() const { return m_selectionShortcut; }
  SoundPlayer* Sounds() const { return m_soundPlayer; }
  SearchEdit* SearchText() const { return m_searchEdit; }
  PaneSplitter* Splitter() const { return m_splitter; }
  bool FullTextMode() const { return m_session.FullTextMode(); }
  int Operator() const { return m_session.Operator(); }
  TextSize CurrentTextSize() const { return m_textSize; }
  const Settings& CurrentSettings() const { return m_settings; }
  // The palette the windows draw with.
  const WindowPalette* Colours() const { return m_colours; }
  QString DictionaryPath() const { return m_dictionaryPath; }

  // EntryPaneHost.
  void CrossReferenceClicked(int32_t entry) override;
  void WordClicked(const std::string& word) override;
  void PlayPronunciation(int32_t sound) override;
  void WidthChanged() override;
  bool IsReady() const override { return m_initialised; }
  void ShowDiagnostic(const QString& message) override;
  void IgnoreNextClipboardChange() override;
  void CopyOrPrintEntry() override;

  // GamesHost.
  void LookUpGameWord(const QString& word) override;
  void ShowGamesMessage(QWidget* parent, const QString& text, const QString& caption,
                        bool information) override;
  // The games window while it is open, else nullptr.
  GamesDialog* Games() const;
  // The History and Word lists windows once opened, else nullptr.
  HistoryWindow* History() const { return m_historyWindow; }
  WordListsWindow* WordListsView() const { return m_listsWindow; }
  QLabel* SuggestionLine() const { return m_suggestionLine; }
  // Writes the History list now (it is written a moment after each change
  // and at shutdown).
  void SaveHistory();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  BitmapButton* AddButton(int id, const char* name);
  void SetButtonFaces(int id, const ButtonFaces& faces, const QString& tooltip);
  // Gives the palette's colours to the window and the widgets that draw
  // themselves (also when the palette changes).
  void ApplyColours();
  void PlaceWindow();
  // Once the window manager has framed the window, its frame is kept inside
  // the screen (the frame PlaceWindow had to guess may be larger).
  void KeepInsideTheScreen();
  FrameMargins WindowFrame() const;
  std::vector<ScreenRect> ScreenAreas(std::size_t* primary) const;
  bool InResizeCorner(const QPoint& p) const;
  void BackgroundAct(BackgroundGesture::Act act);
  // The failed start's message: the specified text, the file and the reason.
  QString StartFailureText(DictResult opened, int openErrno) const;
  void LayOut();
  int AcceleratorCommand(const QKeyEvent* event) const;

  // Renders a view of the session: the search text, the full-text
  // controls, the list, the count and the entry pane.
  void Render(const BrowseView& view);
  void ShowFullTextControls(bool shown);
  // The operator button's faces and name for the session's operator.
  void ShowOperator();

  // Commands.
  void RunOptions();
  void CopyOrPrint();
  void GoBack();
  void ToggleStayOnTop();
  void ToggleQuickLookup();
  void SetColourScheme(int32_t choice);
  void ToggleTextSize();
  void OpenHelp();
  void OpenDocument(const QString& name);
  void ToggleGames();
  void ToggleSearchMode();
  void CycleOperator();
  void RunFullTextSearch();
  // Tab and Shift+Tab: the next control of the window's focus order.
  void MoveFocus(bool forward);
  QWidget* FocusControl(int id) const;
  void SelectSearchText();
  void FocusSearchEdit();
  // The find bar: Ctrl+F opens it (in the count text's place), Escape in it
  // closes it.
  void OpenFind();
  void CloseFind();
  void ShowFindStatus();

  // The settings store is told the settings and the window's place after
  // each change, and writes them a moment later.
  void SettingsChanged();
  void TellSettingsStore();
  // What the window keeps for the user.
  void LoadKeptFiles();
  void SaveWordLists();
  void ToggleHistoryWindow();
  void ToggleWordListsWindow();
  void ShowSuggestionLine();
  void ExportCards(const std::vector<ListWord>& words, const QString& deck, const QString& path);

  void ShowCopiedWord(const std::string& word);
  void WarmCaches();
  // Creates and starts the quick lookup and the selection shortcut (once).
  void WatchTheDesktop();
  void DrawGlyphsAhead();
  void OnSearchTextChanged();
  void OnNavigationKey(int key, bool toEntryPane);
  QString FindDocument(const QString& name) const;

  Options m_options;
  DictionaryFile m_dict;
  AppState m_state;
  BrowseSession m_session{m_dict};
  Settings m_settings;
  QString m_settingsPath;
  QString m_dictionaryPath;

  QHash<int, BitmapButton*> m_buttons;
  SearchEdit* m_searchEdit = nullptr;
  SearchEdit* m_termBEdit = nullptr;
  QLabel* m_countText = nullptr;
  QLineEdit* m_findEdit = nullptr;
  QLabel* m_findStatus = nullptr;
  QProgressBar* m_progress = nullptr;
  QLabel* m_logo = nullptr;
  QLabel* m_corner = nullptr;
  QWidget* m_placeholder = nullptr;
  QSizeGrip* m_sizeGrip = nullptr;
  PaneSplitter* m_splitter = nullptr;
  CHeadView* m_list = nullptr;
  CHeadView2* m_pane = nullptr;
  QPointer<GamesDialog> m_games;

  // Typing that pauses this long settles on the entry shown.
  QTimer m_typingPause;

  WindowPalette* m_colours = nullptr;
  SettingsStore* m_settingsStore = nullptr;
  QuickLookup* m_quickLookup = nullptr;
  SelectionShortcut* m_selectionShortcut = nullptr;
  SoundPlayer* m_soundPlayer = nullptr;

  QLabel* m_suggestionLine = nullptr;
  HistoryWindow* m_historyWindow = nullptr;
  WordListsWindow* m_listsWindow = nullptr;
  QTimer* m_historySave = nullptr;
  QString m_historyPath;
  QString m_wordListsPath;
  bool m_mayWriteHistory = false;
  bool m_mayWriteLists = false;

  InstanceServer* m_instanceServer = nullptr;

  bool m_startFailed = false;
  bool m_initialised = false;  // the start-up sequence has finished
  bool m_placed = false;       // the window has its start-up place and size
  bool m_shutDown = false;
  bool m_acceleratorsOn = false;
  bool m_warmed = false;
  TextSize m_textSize = TextSize::Normal;
  int m_placeholderTop = 0;
  BackgroundGesture m_background;
  bool m_frameChecked = true;
};

}  // namespace lexvra
