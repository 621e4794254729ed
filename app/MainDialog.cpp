#include "app/MainDialog.h"

#include "app/CHeadView.h"
#include "app/CopyPrintCommand.h"
#include "app/HistoryWindow.h"
#include "app/MessageBox.h"
#include "app/OptionsDialog.h"
#include "app/PaneSplitter.h"
#include "app/Prompts.h"
#include "app/QuickLookup.h"
#include "app/ReadyArt.h"
#include "app/SearchEdit.h"
#include "app/SelectionShortcut.h"
#include "app/SettingsStore.h"
#include "app/SingleInstance.h"
#include "app/WindowColours.h"
#include "app/WindowPalette.h"
#include "app/Windows1252.h"
#include "app/WordListsWindow.h"
#include "app/core/AtomicFile.h"
#include "app/core/CardExport.h"
#include "app/core/Commands.h"
#include "app/core/ControlLayout.h"
#include "app/core/FocusOrder.h"
#include "app/core/SettingsFile.h"
#include "app/core/SettingsPath.h"
#include "app/core/StartEntry.h"
#include "app/core/UserFiles.h"
#include "controls/ArtResources.h"
#include "controls/BitmapButton.h"
#include "engine/Lookup.h"
#include "engine/SearchTerms.h"
#include "format/DataPath.h"
#include "format/Random15.h"
#include "games/widgets/GamesDialog.h"
#include "presentation/glyphs/GlyphSets.h"
#include "presentation/glyphs/QtColour.h"
#include "presentation/widgets/CHeadView2.h"
#include "presentation/widgets/ProgramModule.h"
#include "presentation/widgets/SoundPlayer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDBusConnection>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMoveEvent>
#include <QProgressBar>
#include <QScreen>
#include <QSizeGrip>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace lexvra {

namespace {

// The template's client area and the top of its pane placeholder, converted
// from dialog units for the window's font.
constexpr int kTemplateWidth = 442;
constexpr int kTemplateHeight = 240;
constexpr int kPlaceholderTop = 75;
// The headword list's first width: room for most headwords.
constexpr int kFirstListWidth = 200;
// From the first paint of the start entry to the warming of the searches:
// long enough for the window to be drawn and shown, short beside the time
// anyone takes to read the entry and type.
constexpr int kWarmDelayMs = 100;
constexpr int kWatchAnywayMs = 1000;
// About half a millisecond of drawing between two turns of the event loop.
constexpr int kGlyphsAheadPerTurn = 24;
// The History list is written this long after its last change (and at
// shutdown), not at every entry shown.
constexpr int kHistorySaveDelayMs = 2000;
constexpr int kSuggestionKeys = 8;  // Ctrl+1 .. Ctrl+8
// After the start entry is painted, the suggestions are built this much
// later, once the user is reading (about 70 ms on the default data).
constexpr int kPrepareSuggestionsDelayMs = 1500;

const char* const kOperatorNames[] = {"AND", "OR", "NOT"};

// A data file on the data search path, else in the folder the build installs
// the data into (a prefix that the search path does not name); "" if none.
// Documents are never taken from the current folder, whose files are not
// the program's.
QString FindProgramFile(const QString& name, bool document = false) {
  const std::string found =
      document ? FindDocumentFile(name.toStdString()) : FindDataFile(name.toStdString());
  if (!found.empty()) return QString::fromStdString(found);
  const QString installed = QStringLiteral(LEXVRA_DATA_INSTALL_DIR "/") + name;
  return QFileInfo(installed).isFile() ? installed : QString();
}
// Whether the program may place its window. Under Wayland the compositor
// places windows, and a window cannot learn where it is: its position reads
// as 0,0.
bool CanPlaceWindows() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The bus the desktop portal is asked on: the session bus, or, when the
// portal is not wanted, a connection that was never made (every call to it
// fails at once, as with no portal at all).
QDBusConnection PortalBus(bool wanted) {
  return wanted ? QDBusConnection::sessionBus()
                : QDBusConnection(QStringLiteral("lexvra-no-portal"));
}

}  // namespace

// Only the fixed controls exist after construction. The splitter, both panes and the open
// dictionary come with Initialise, so the handlers that can run earlier check for them or for the
// initialised flag.
MainDialog::MainDialog(const Options& options, QWidget* parent)
    : QWidget(parent, Qt::Window), m_options(options) {
  setObjectName(QStringLiteral("mainDialog"));
  // The window lives on the caller's stack, so Qt must not delete it when it closes.
  setAttribute(Qt::WA_DeleteOnClose, false);
  BuildControls();
  // The template's size, centred on the screen; a Last Position replaces it.
  resize(kTemplateWidth, kTemplateHeight);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(kTemplateWidth / 2, kTemplateHeight / 2));
  }
  setMinimumSize(kMainMinimumWidth, kMainMinimumHeight);
}

// The filter is removed only if Initialise got far enough to install it.
MainDialog::~MainDialog() {
  Shutdown();
  if (m_acceleratorsOn) qApp->removeEventFilter(this);
}

BitmapButton* MainDialog::AddButton(int id, const char* name) {
  auto* button = new BitmapButton(this);
  button->setObjectName(QString::fromLatin1(name));
  // Reached by Tab (the window's focus order), never taken by a click: a
  // command gives the focus back to the search edit.
  button->setFocusPolicy(Qt::TabFocus);
  button->resize(32, 32);
  connect(button, &QAbstractButton::clicked, this, [this, id] { RunCommand(id); });
  m_buttons.insert(id, button);
  return button;
}

void MainDialog::SetButtonFaces(int id, const ButtonFaces& faces, const QString& tooltip) {
  BitmapButton* button = m_buttons.value(id);
  // Without a face of its own, the normal face serves as the disabled face.
  button->SetFaces(faces.normal, faces.pressed, faces.hover,
                   faces.disabled ? faces.disabled : faces.normal, faces.focus, 0,
                   BitmapButton::Natural, false, 0);
  button->SetTooltipText(tooltip);
}

void MainDialog::BuildControls() {
  AddButton(cmd::kOptions, "optionsButton");
  AddButton(cmd::kCopyPrint, "copyPrintButton");
  // Enabled while there is an entry to go back or forward to.
  AddButton(cmd::kBack, "backButton")->setEnabled(false);
  AddButton(cmd::kForward, "forwardButton")->setEnabled(false);
  AddButton(cmd::kTextSize, "textSizeButton");
  AddButton(cmd::kHelp, "helpButton");
  AddButton(cmd::kGames, "gamesButton");
  // The About button opens its menu; its command does nothing.
  AddButton(cmd::kAbout, "aboutButton");
  AddButton(cmd::kFullTextMode, "fullTextModeButton");
  AddButton(cmd::kHeadwordMode, "headwordModeButton");
  AddButton(cmd::kOperator, "operatorButton")->resize(60, 30);
  AddButton(cmd::kSearch, "searchButton");
  AddButton(cmd::kHistory, "historyButton");
  AddButton(cmd::kStar, "starButton");
  AddButton(cmd::kWordLists, "wordListsButton");

  m_searchEdit = new SearchEdit(this);
  m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
  m_termBEdit = new SearchEdit(this);
  m_termBEdit->setObjectName(QStringLiteral("termBEdit"));
  m_termBEdit->SetLowerCase(true);
  for (SearchEdit* edit : {m_searchEdit, m_termBEdit}) {
    connect(edit, &SearchEdit::navigationKey, this, &MainDialog::OnNavigationKey);
  }
  connect(m_searchEdit, &SearchEdit::typed, this, &MainDialog::OnSearchTextChanged);

  m_typingPause.setObjectName(QStringLiteral("typingPause"));
  m_typingPause.setSingleShot(true);
  m_typingPause.setInterval(BrowseSession::kTypingPauseMs);
  connect(&m_typingPause, &QTimer::timeout, this, [this] { Render(m_session.TypingPaused()); });

  m_countText = new QLabel(QStringLiteral("Static"), this);
  m_countText->setObjectName(QStringLiteral("countText"));
  // The find bar, in the count text's place while finding in the entry.
  m_findEdit = new QLineEdit(this);
  m_findEdit->setObjectName(QStringLiteral("findEdit"));
  m_findEdit->setPlaceholderText(QStringLiteral("Find in entry"));
  m_findEdit->setAccessibleName(QStringLiteral("Find in entry"));
  m_findEdit->hide();
  connect(m_findEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_pane->Find(text);
    ShowFindStatus();
  });
  m_findStatus = new QLabel(this);
  m_findStatus->setObjectName(QStringLiteral("findStatus"));
  m_findStatus->hide();
  m_progress = new QProgressBar(this);
  m_progress->setObjectName(QStringLiteral("progressBar"));
  m_progress->setTextVisible(false);
  m_progress->hide();
  RegisterReadyArt();
  const qreal ratio = devicePixelRatioF();
  m_logo = new QLabel(this);
  m_logo->setObjectName(QStringLiteral("logo"));
  m_logo->setPixmap(QPixmap::fromImage(RenderArt(kArtLogo, ratio)));
  m_corner = new QLabel(this);
  m_corner->setObjectName(QStringLiteral("cornerPicture"));
  // The picture drawn at its own size, read once.
  const QImage corner = RenderArt(kArtCorner, ratio);
  m_corner->setPixmap(QPixmap::fromImage(corner));
  m_corner->resize(corner.isNull() ? QSize(16, 16) : corner.deviceIndependentSize().toSize());
  m_placeholder = new QWidget(this);
  m_placeholder->setObjectName(QStringLiteral("paneArea"));
  m_placeholder->hide();

  // "No entry for ... Did you mean: ...", above the panes while it has
  // something to say; each suggestion a link, also Ctrl+1 to Ctrl+8.
  m_suggestionLine = new QLabel(this);
  m_suggestionLine->setObjectName(QStringLiteral("suggestionLine"));
  m_suggestionLine->setTextFormat(Qt::RichText);
  m_suggestionLine->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                            Qt::LinksAccessibleByKeyboard);
  m_suggestionLine->setWordWrap(true);
  m_suggestionLine->setAutoFillBackground(true);
  m_suggestionLine->setMargin(3);
  m_suggestionLine->setToolTip(QStringLiteral("Ctrl+1 to Ctrl+8 show the suggestions"));
  m_suggestionLine->hide();
  connect(m_suggestionLine, &QLabel::linkActivated, this, [this](const QString& link) {
    bool ok = false;
    const int index = link.toInt(&ok);
    if (ok) RunCommand(cmd::kFirstSuggestion + index);
  });
  m_historySave = new QTimer(this);
  m_historySave->setSingleShot(true);
  m_historySave->setInterval(kHistorySaveDelayMs);
  connect(m_historySave, &QTimer::timeout, this, &MainDialog::SaveHistory);
}

// --- Start-up and shutdown -------------------------------------------------

void MainDialog::Initialise() {
  if (m_options.singleInstance && !m_options.instanceSocket.isEmpty()) {
    m_instanceServer = new InstanceServer(this);
    connect(m_instanceServer, &InstanceServer::raiseRequested, this, [this] { BringToFront(); });
    connect(m_instanceServer, &InstanceServer::lookupRequested, this, &MainDialog::LookUpRequest);
    m_instanceServer->Listen(m_options.instanceSocket);
  }

  SetButtonFaces(cmd::kSearch, face::kSearch, QStringLiteral("Start the search (Enter)"));
  SetButtonFaces(cmd::kHeadwordMode, face::kHeadwordMode,
                 QStringLiteral("Simple search (headwords only) (Alt+S)"));
  SetButtonFaces(cmd::kFullTextMode, face::kFullTextMode,
                 QStringLiteral("Advanced search (full text) / search hits (Alt+S)"));
  SetButtonFaces(cmd::kHelp, face::kHelp, QStringLiteral("Help (F1)"));
  SetButtonFaces(cmd::kCopyPrint, face::kCopyPrint, QStringLiteral("Copy / Print (Alt+C)"));
  SetButtonFaces(cmd::kBack, face::kBack, QStringLiteral("Back (Alt+B)"));
  SetButtonFaces(cmd::kForward, face::kForward, QStringLiteral("Forward (Alt+Right)"));
  SetButtonFaces(cmd::kOptions, face::kOptions, QStringLiteral("Options (Alt+O)"));
  SetButtonFaces(cmd::kTextSize, face::kTextSize, QStringLiteral("Change text size (Alt+T)"));
  SetButtonFaces(cmd::kGames, face::kGames, QStringLiteral("Games (Alt+G)"));
  SetButtonFaces(cmd::kAbout, face::kAbout, QStringLiteral("About the Lexivara"));
  SetButtonFaces(cmd::kHistory, face::kHistory, QStringLiteral("History (Alt+H)"));
  SetButtonFaces(cmd::kStar, face::kStar, QStringLiteral("Add to the word list (Alt+K)"));
  SetButtonFaces(cmd::kWordLists, face::kWordLists, QStringLiteral("Word lists (Alt+L)"));
  m_buttons.value(cmd::kHistory)->setAccessibleName(QStringLiteral("History"));
  m_buttons.value(cmd::kStar)->setAccessibleName(QStringLiteral("Star"));
  m_buttons.value(cmd::kWordLists)->setAccessibleName(QStringLiteral("Word lists"));

  setWindowTitle(QString::fromLatin1(kWindowTitle));
  BitmapButton* about = m_buttons.value(cmd::kAbout);
  about->SetMenu(ctl::kAboutMenu, nullptr, true);
  connect(about, &BitmapButton::menuCommand, this, &MainDialog::RunCommand);

  ShowOperator();

  m_splitter = new PaneSplitter(this);
  m_list = new CHeadView(&m_dict, &m_session, m_splitter);
  connect(m_list, &CHeadView::countChanged, m_countText, &QLabel::setText);
  m_pane = new CHeadView2(&m_dict, this, m_splitter);
  m_splitter->addWidget(m_list);
  m_splitter->addWidget(m_pane);
  m_splitter->setStretchFactor(0, 0);
  m_splitter->setStretchFactor(1, 1);
  connect(m_splitter, &QSplitter::splitterMoved, this, [this] { SettingsChanged(); });
  m_list->SetEntryPane(m_pane);
  m_list->SetSearchEdit(m_searchEdit);
  m_pane->SetSearchBox(m_searchEdit);
  m_splitter->show();

  m_settingsPath = m_options.settingsPath.isEmpty() ? QString::fromStdString(SettingsPath())
                                                    : m_options.settingsPath;
  m_settingsStore = new SettingsStore(
      m_settingsPath, [this](const QString& message) { ShowMessageBox(this, message); }, this);
  m_settings = m_settingsStore->Load();
  m_list->SetHoverColour(uint32_t(m_settings.hoverColour));
  m_list->SetSelectColour(uint32_t(m_settings.selectColour));
  m_colours = new WindowPalette(PortalBus(m_options.desktopPortal), this);
  connect(m_colours, &WindowPalette::changed, this, &MainDialog::ApplyColours);
  m_colours->Start(m_settings.colourScheme);

  // The text size and the list's width as the window last closed.
  m_textSize = m_settings.textSize != 0 ? TextSize::Large : TextSize::Normal;
  m_pane->SetTextSize(m_textSize == TextSize::Large);
  m_list->SetTextSize(m_textSize);
  const int listWidth = m_settings.listWidth > 0 ? m_settings.listWidth : kFirstListWidth;
  m_splitter->setSizes({listWidth, kFirstListWidth});

  m_placeholderTop = kPlaceholderTop;
  m_sizeGrip = new QSizeGrip(this);
  m_sizeGrip->setObjectName(QStringLiteral("sizeGrip"));
  m_sizeGrip->hide();

  ShowFullTextControls(false);  // the session starts in headword mode

  m_dictionaryPath = m_options.dictionaryPath;
  if (m_dictionaryPath.isEmpty()) {
    m_dictionaryPath = FindProgramFile(QStringLiteral("lexvra.dic"));
  }
  const QByteArray path = QFile::encodeName(m_dictionaryPath);
  DictResult opened(DictStatus::CannotOpen);
  if (!m_dictionaryPath.isEmpty()) opened = m_dict.Open(path.constData());
  if (!opened.ok()) {
    ShowMessageBox(this, StartFailureText(opened, errno));
    m_startFailed = true;
  }

  if (!m_startFailed) {
    int32_t count = 0;
    (void)m_dict.GetEntryCount(&count);
    m_progress->setRange(0, 9);
    PlaceWindow();
    m_placed = true;
    // The window's place, size and controls are settled: shown now, the
    // window manager frames and maps it while the start entry is read and
    // laid out. Nothing is painted before the event loop runs again, after
    // this sequence and the first paint's preparation.
    if (m_options.showOncePlaced) show();

    LoadKeptFiles();
    Random15 random(m_options.startSeed != 0 ? m_options.startSeed : ClockSeed());
    const int32_t start = ChooseStartEntry(ReadStartCandidates(m_dict), count, random);
    Render(m_session.Start(count, start, m_settings.instantEntryDisplay != 0));

    m_searchEdit->ShowText(QString());
    m_searchEdit->setFocus();

    LayOut();
    qApp->installEventFilter(this);
    m_acceleratorsOn = true;
    m_pane->viewport()->installEventFilter(this);

    if (!m_options.watchAfterFirstPaint) {
      WatchTheDesktop();
    } else {
      // A window that is not painted soon (started on a hidden desktop)
      // still watches.
      QTimer::singleShot(kWatchAnywayMs, this, &MainDialog::WatchTheDesktop);
    }
  }
  m_initialised = true;
}

void MainDialog::WatchTheDesktop() {
  if (m_quickLookup || m_startFailed || m_shutDown) return;
  // The double-click hook, then the clipboard watch.
  m_quickLookup = new QuickLookup(
      this, &m_state, {m_searchEdit, m_termBEdit},
      [this](const std::string& word) { ShowCopiedWord(word); }, this);
  m_quickLookup->LoadHook();
  if (m_settings.quickLookup == 0) {
    m_quickLookup->Suspend(true);
  } else {
    m_quickLookup->StartWatching();
  }
  // The desktop's global shortcut reads the selection whatever the
  // setting: the user asks for it.
  m_selectionShortcut = new SelectionShortcut(
      this, m_quickLookup, [this](const QString& token) { BringToFront(token); },
      PortalBus(m_options.desktopPortal), this);
  m_selectionShortcut->Start();
}

void MainDialog::PrepareFirstPaint() {
  // The entry's glyphs are most of the first paint's work; the window
  // manager takes about as long to frame and map a new window.
  if (m_initialised && !m_startFailed && m_pane) m_pane->PrepareToPaint();
}

QString MainDialog::StartFailureText(DictResult opened, int openErrno) const {
  // The specified text, then which file and why, so that the user can act.
  QString detail;
  if (m_dictionaryPath.isEmpty()) {
    QStringList folders;
    for (const std::string& dir : DataSearchPath()) folders << QString::fromStdString(dir);
    detail = QStringLiteral("lexvra.dic is in none of these folders: %1").arg(folders.join(", "));
  } else {
    const DictError error = opened.reason();
    QString reason = QString::fromLatin1(opened.message());
    if (error == DictError::CannotOpen && openErrno != 0)
      reason = QString::fromLocal8Bit(std::strerror(openErrno));
    detail = QDir::toNativeSeparators(QFileInfo(m_dictionaryPath).absoluteFilePath()) +
             QLatin1Char('\n') + reason;
  }
  return QStringLiteral("Failed to open LEXVRA dictionary file\n\n") + detail;
}

FrameMargins MainDialog::WindowFrame() const {
  const QWindow* window = windowHandle();
  if (window && !window->frameMargins().isNull()) {
    const QMargins m = window->frameMargins();
    return {m.left(), m.top(), m.right(), m.bottom()};
  }
  // Before the window manager has framed the window: a title bar and thin
  // borders, in the device pixels window managers draw them in.
  const qreal ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
  auto logical = [ratio](int device) { return int32_t(std::ceil(device / ratio)); };
  return {logical(4), logical(28), logical(4), logical(4)};
}

std::vector<ScreenRect> MainDialog::ScreenAreas(std::size_t* primary) const {
  std::vector<ScreenRect> areas;
  if (primary) *primary = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    if (primary && screen == QGuiApplication::primaryScreen()) *primary = areas.size();
    const QRect area = screen->availableGeometry();
    areas.push_back(
        {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
  }
  return areas;
}

void MainDialog::PlaceWindow() {
  setWindowFlag(Qt::WindowStaysOnTopHint, m_settings.stayOnTop != 0);
  // The saved place and size, or the first size centred, kept inside a
  // screen with its frame at any scale; a place off every screen (another
  // monitor, a hand-edited file) is centred at its size.
  std::size_t primary = 0;
  const std::vector<ScreenRect> areas = ScreenAreas(&primary);
  const ScreenRect client =
      PlaceMainWindow(m_settings, areas, primary, WindowFrame(), kTemplateWidth, kTemplateHeight,
                      kMainMinimumWidth, kMainMinimumHeight);
  const QRect rect(client.left, client.top, client.right - client.left, client.bottom - client.top);
  if (CanPlaceWindows()) {
    // The frame's corner and the client's size, as Shutdown writes them, so
    // that a place survives any number of restarts.
    const FrameMargins frame = WindowFrame();
    move(rect.left() - frame.left, rect.top() - frame.top);
    resize(rect.size());
    // The frame the window manager gives the window is known once it has
    // framed it: the place is checked again then.
    m_frameChecked = false;
  } else {
    resize(rect.size());
  }
}

void MainDialog::KeepInsideTheScreen() {
  if (m_frameChecked || !windowHandle() || windowHandle()->frameMargins().isNull()) return;
  m_frameChecked = true;
  if (isMaximized() || isFullScreen()) return;
  const QRect now = geometry();
  const ScreenRect client{now.left(), now.top(), now.left() + now.width(),
                          now.top() + now.height()};
  const std::vector<ScreenRect> areas = ScreenAreas(nullptr);
  const QRect frame = frameGeometry();
  ScreenRect area = areas.empty() ? client : areas.front();
  int64_t most = -1;
  for (const ScreenRect& a : areas) {
    const QRect shared = frame & QRect(a.left, a.top, a.right - a.left, a.bottom - a.top);
    const int64_t size = shared.isEmpty() ? 0 : int64_t(shared.width()) * shared.height();
    if (size > most) {
      most = size;
      area = a;
    }
  }
  const ScreenRect kept =
      ClampIntoArea(client, WindowFrame(), area, kMainMinimumWidth, kMainMinimumHeight);
  if (!(kept == client)) {
    setGeometry(kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top);
  }
}

void MainDialog::Shutdown() {
  if (m_shutDown) return;
  m_shutDown = true;
  if (m_quickLookup) {
    m_quickLookup->StopWatching();
    m_quickLookup->UnloadHook();
  }
  SaveHistory();
  (void)m_dict.Close();
  if (m_instanceServer) {
    delete m_instanceServer;
    m_instanceServer = nullptr;
  }
  if (m_settingsStore) {
    TellSettingsStore();
    m_settingsStore->Flush();
  }
  // The glyphs drawn for this run are read, not drawn, by the next.
  GlyphSets::SaveCaches();
}

void MainDialog::TellSettingsStore() {
  if (m_list) {
    m_settings.hoverColour = int32_t(m_list->HoverColour());
    m_settings.selectColour = int32_t(m_list->SelectColour());
  }
  // The list's width and the text size as the user left them.
  if (m_splitter && m_splitter->sizes().size() >= 2) m_settings.listWidth = m_splitter->sizes()[0];
  m_settings.textSize = m_textSize == TextSize::Large ? 1 : 0;
  // A minimised window leaves the saved place as it is.
  std::optional<ScreenRect> position;
  if (!isMinimized()) {
    // Where the window cannot know its place, the saved place stays (an X11
    // session then finds it again) and only the size is the window's.
    // A maximised window keeps the place and size it goes back to.
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    const FrameMargins frame = WindowFrame();
    QPoint at = isMaximized() ? normal.topLeft() - QPoint(frame.left, frame.top)
                              : frameGeometry().topLeft();
    if (!CanPlaceWindows())
      at = m_settings.hasLastPosition
               ? QPoint(m_settings.lastPosition.left, m_settings.lastPosition.top)
               : QPoint(10, 10);
    position = ScreenRect{at.x(), at.y(), at.x() + normal.width(), at.y() + normal.height()};
  }
  m_settingsStore->Changed(m_settings, position);
}

void MainDialog::SettingsChanged() {
  // Placing the window at start-up and closing it are no changes of the
  // user's: Shutdown writes what closing leaves.
  if (!m_initialised || m_startFailed || m_shutDown || !m_settingsStore) return;
  TellSettingsStore();
}

void MainDialog::closeEvent(QCloseEvent* event) {
  // The games window uses this window as its host, so it closes while everything is still open.
  if (m_games) m_games->close();
  Shutdown();
  event->accept();
}

bool MainDialog::LookUpRequest(const LookupRequest& lookup) {
  if (!m_initialised || m_startFailed || m_shutDown) return false;
  WatchTheDesktop();
  const QString token = QString::fromStdString(lookup.token);
  if (lookup.kind == LookupRequest::Kind::Selection) {
    m_selectionShortcut->Request(token);
    return true;
  }
  BringToFront(token);
  // The road of a copied word: its first word or phrase, the quick lookup
  // ladder.
  return m_quickLookup->LookUpText(QByteArray::fromStdString(lookup.text));
}

void MainDialog::BringToFront(const QString& activationToken) {
  // A start asking before this window is up, or while it shows why it
  // failed to start, changes nothing.
  if (!m_initialised || m_startFailed || m_shutDown) return;
  if (isMinimized()) showNormal();
  show();
  raise();
  // Qt's Wayland plugin activates the window with the token in
  // XDG_ACTIVATION_TOKEN when there is one (xdg-activation), and asks for a
  // token of its own otherwise, which a compositor may refuse to a window
  // without the focus. The variable lives only for this call.
  const bool withToken = !activationToken.isEmpty() && !CanPlaceWindows();
  if (withToken) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toLatin1());
  activateWindow();
  if (withToken) qunsetenv("XDG_ACTIVATION_TOKEN");
}

// --- Commands --------------------------------------------------------------

void MainDialog::RunCommand(int id) {
  switch (id) {
    case cmd::kOptions:
      RunOptions();
      break;
    case cmd::kCopyPrint:
      CopyOrPrint();
      break;
    case cmd::kBack:
      GoBack();
      break;
    case cmd::kForward:
      Render(m_session.Forward());
      SelectSearchText();
      break;
    case cmd::kQuit:
      close();
      break;
    case cmd::kFindInEntry:
      OpenFind();
      break;
    case cmd::kFindNext:
    case cmd::kFindPrevious:
      if (m_findEdit->isHidden()) {
        OpenFind();
      } else {
        m_pane->FindStep(id == cmd::kFindNext);
        ShowFindStatus();
      }
      break;
    case cmd::kPlayPronunciation:
      m_pane->PlayPronunciation();
      break;
    case cmd::kNextLink:
    case cmd::kPreviousLink:
      m_pane->StepLink(id == cmd::kNextLink);
      break;
    case cmd::kFollowLink:
      m_pane->FollowLink();
      break;
    case cmd::kCopySelection:
      m_pane->CopySelection();
      break;
    case cmd::kStayOnTop:
      ToggleStayOnTop();
      break;
    case cmd::kNarrowList:
      m_splitter->NarrowList();
      SettingsChanged();
      break;
    case cmd::kWidenList:
      m_splitter->WidenList();
      SettingsChanged();
      break;
    case cmd::kQuickLookup:
      ToggleQuickLookup();
      break;
    case cmd::kTextSize:
      ToggleTextSize();
      break;
    case cmd::kHelp:
      OpenHelp();
      break;
    case cmd::kGames:
      ToggleGames();
      break;
    case cmd::kAbout:
      break;
    case cmd::kSearch:
      RunFullTextSearch();
      break;
    case cmd::kHeadwordMode:
    case cmd::kFullTextMode:
      ToggleSearchMode();
      break;
    case cmd::kOperator:
      CycleOperator();
      break;
    case cmd::kNextEdit:
      MoveFocus(true);
      break;
    case cmd::kPreviousEdit:
      MoveFocus(false);
      break;
    case cmd::kAboutDocument:
      OpenDocument(QStringLiteral("lxvpreli.pdf"));
      break;
    case cmd::kEndMatterDocument:
      OpenDocument(QStringLiteral("lxvendma.pdf"));
      break;
    case cmd::kHistory:
      ToggleHistoryWindow();
      break;
    case cmd::kStar:
      Render(m_session.ToggleStar());
      FocusSearchEdit();
      break;
    case cmd::kWordLists:
      ToggleWordListsWindow();
      break;
    default:
      if (id >= cmd::kFirstSuggestion && id < cmd::kFirstSuggestion + kSuggestionKeys) {
        Render(m_session.ShowSuggestion(std::size_t(id - cmd::kFirstSuggestion)));
        FocusSearchEdit();
      }
      break;
  }
}

void MainDialog::RunOptions() {
  OptionsValues values;
  values.stayOnTop = m_settings.stayOnTop;
  values.quickLookup = m_settings.quickLookup;
  values.colourScheme = m_settings.colourScheme;
  if (m_selectionShortcut) values.shortcutNote = m_selectionShortcut->Note();
  OptionsActions actions;
  actions.toggleStayOnTop = [this] { RunCommand(cmd::kStayOnTop); };
  actions.toggleQuickLookup = [this] { RunCommand(cmd::kQuickLookup); };
  actions.setColourScheme = [this](int32_t choice) { SetColourScheme(choice); };
  RunOptionsDialog(this, values, actions);
  FocusSearchEdit();
}

void MainDialog::SetColourScheme(int32_t choice) {
  m_settings.colourScheme = choice;
  m_colours->SetSetting(choice);
  SettingsChanged();
}

void MainDialog::CopyOrPrint() {
  if (m_pane->CurrentEntry() >= 0) {
    RunCopyPrintDialog(this, m_dict, m_pane->CurrentEntry(), m_state, m_colours);
  }
  FocusSearchEdit();
}

void MainDialog::ToggleGames() {
  if (m_games) {
    m_games->close();  // it deletes itself
  } else {
    // The games data lies beside the dictionary.
    GamesDialog::Options options;
    const QString beside = QFileInfo(m_dictionaryPath).absolutePath();
    options.dataPath = m_dictionaryPath.isEmpty() ? FindProgramFile(QStringLiteral("lexvra.gdb"))
                                                  : beside + QStringLiteral("/lexvra.gdb");
    // Beside the main window, on the side with room, never over it; its
    // frame is taken to be as wide as the main window's.
    options.place = [this](const QSize& client) {
      constexpr int kGap = 8;
      const FrameMargins frame = WindowFrame();
      const QRect main = frameGeometry();
      const WindowPoint at = PlaceBeside(
          {main.left(), main.top(), main.left() + main.width(), main.top() + main.height()},
          client.width() + frame.left + frame.right, client.height() + frame.top + frame.bottom,
          ScreenAreas(nullptr), kGap);
      return QPoint(at.x, at.y);
    };
    m_games = new GamesDialog(this, options, this);
    m_games->SetColours(m_colours->Current());
    m_games->Open();
  }
  FocusSearchEdit();
}

GamesDialog* MainDialog::Games() const {
  return m_games.data();
}

void MainDialog::ShowGamesMessage(QWidget* parent, const QString& text, const QString& caption,
                                  bool information) {
  ShowMessageBox(parent, text, caption,
                 information ? QMessageBox::Information : QMessageBox::NoIcon);
}

void MainDialog::ToggleQuickLookup() {
  m_settings.quickLookup = ToggledFlag(m_settings.quickLookup);
  if (m_quickLookup) {
    if (m_settings.quickLookup == 0) {
      m_quickLookup->Suspend(true);
      m_quickLookup->StopWatching();
    } else {
      m_quickLookup->StartWatching();
      m_quickLookup->Suspend(false);
    }
  }
  SettingsChanged();
  FocusSearchEdit();
}

void MainDialog::ToggleStayOnTop() {
  m_settings.stayOnTop = ToggledFlag(m_settings.stayOnTop);
  SettingsChanged();
  // Wayland has no way for a window to float on top: the setting is kept
  // for X11, and the window is not hidden and shown again for nothing.
  if (!CanPlaceWindows()) {
    FocusSearchEdit();
    return;
  }
  const bool visible = isVisible();
  const QRect frame = geometry();
  setWindowFlag(Qt::WindowStaysOnTopHint, m_settings.stayOnTop != 0);
  // Changing a window flag hides the window; put it back where it was.
  if (visible) {
    setGeometry(frame);
    show();
  }
  FocusSearchEdit();
}

void MainDialog::GoBack() {
  Render(m_session.Back());
  SelectSearchText();
}

void MainDialog::ToggleTextSize() {
  m_textSize = m_textSize == TextSize::Normal ? TextSize::Large : TextSize::Normal;
  m_pane->SetTextSize(m_textSize == TextSize::Large);
  m_list->SetTextSize(m_textSize);
  m_list->viewport()->update();
  Render(m_session.Relayout(BrowseSession::LayoutChange::TextSize));
  SettingsChanged();
  SelectSearchText();
}

QString MainDialog::FindDocument(const QString& name) const {
  // Beside the open dictionary first (the documents and sounds belong to its data),
  // then on the data search path. A document the desktop opens (the user
  // guide, the PDFs) never comes from the current folder, even beside a
  // dictionary there: whatever lies in the folder the program was started
  // from is not the program's to open.
  const bool document = name != QLatin1String("lexvra.snd");
  if (!m_dictionaryPath.isEmpty()) {
    const QDir folder = QFileInfo(m_dictionaryPath).absoluteDir();
    const bool current = folder.canonicalPath() == QDir::current().canonicalPath();
    const QString beside = folder.filePath(name);
    if (!(document && current) && QFileInfo(beside).isFile()) return beside;
  }
  return FindProgramFile(name, document);
}

// Hands the file to the desktop's default program. A missing document is passed over silently, and
// the focus still returns to the search text.
void MainDialog::OpenDocument(const QString& name) {
  const QString path = FindDocument(name);
  if (!path.isEmpty() && QFileInfo(path).isFile()) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  }
  SelectSearchText();
}

void MainDialog::OpenHelp() {
  OpenDocument(QStringLiteral("user-guide.html"));
}

void MainDialog::SelectSearchText() {
  m_searchEdit->SelectAllAndFocus();
}

void MainDialog::FocusSearchEdit() {
  m_searchEdit->setFocus(Qt::OtherFocusReason);
}

QWidget* MainDialog::FocusControl(int id) const {
  switch (id) {
    case ctl::kSearchEdit:
      return m_searchEdit;
    case ctl::kTermBEdit:
      return m_termBEdit;
    case ctl::kHeadwordList:
      return m_list;
    case ctl::kEntryPane:
      return m_pane;
    case ctl::kFindEdit:
      return m_findEdit;
    default:
      return m_buttons.value(id);
  }
}

void MainDialog::MoveFocus(bool forward) {
  // The control that has the focus, by its number.
  QWidget* focus = QApplication::focusWidget();
  int current = ctl::kSearchEdit;
  for (int id :
       {ctl::kSearchEdit, ctl::kTermBEdit, ctl::kHeadwordList, ctl::kEntryPane, ctl::kFindEdit}) {
    QWidget* control = FocusControl(id);
    if (control && (focus == control || control->isAncestorOf(focus))) current = id;
  }
  for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
    if (focus == it.value()) current = it.key();
  }
  const int next = NextFocus(current, forward, m_session.FullTextMode(), [this](int id) {
    QWidget* control = FocusControl(id);
    return control && control->isVisibleTo(this) && control->isEnabled();
  });
  QWidget* target = FocusControl(next);
  if (auto* edit = qobject_cast<QLineEdit*>(target)) {
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
  } else if (target) {
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  }
}

// --- Rendering the session ----------------------------------------------------

void MainDialog::Render(const BrowseView& view) {
  if (view.modeChanged) ShowFullTextControls(m_session.FullTextMode());
  if (view.searchTextChanged) m_searchEdit->ShowText(FromWindows1252(view.searchText));
  m_list->Render(view);
  switch (view.pauseTimer) {
    case BrowseView::PauseTimer::Start:
      m_typingPause.start();
      break;
    case BrowseView::PauseTimer::Stop:
      m_typingPause.stop();
      break;
    case BrowseView::PauseTimer::Keep:
      break;
  }
  m_buttons.value(cmd::kBack)->setEnabled(m_session.CanGoBack());
  m_buttons.value(cmd::kForward)->setEnabled(m_session.CanGoForward());
  if (view.suggestionsChanged) ShowSuggestionLine();
  if (view.starChanged) {
    SetButtonFaces(cmd::kStar, view.starred ? face::kStarOn : face::kStar,
                   view.starred ? QStringLiteral("Take out of the word list (Alt+K)")
                                : QStringLiteral("Add to the word list (Alt+K)"));
    m_buttons.value(cmd::kStar)
        ->setAccessibleDescription(view.starred ? QStringLiteral("In the word list")
                                                : QStringLiteral("Not in the word list"));
  }
  if (view.userHistoryChanged) {
    m_historySave->start();
    if (m_historyWindow && m_historyWindow->isVisible())
      m_historyWindow->Render(m_session.UserHistory(), m_session.KeepHistory());
  }
  if (view.wordListsChanged) {
    SaveWordLists();
    if (m_listsWindow) m_listsWindow->Render(m_session.Lists());
  }
  // The pane finds the same text again in an entry it shows.
  if (!m_findEdit->isHidden()) ShowFindStatus();
}

// --- Finding in the entry -------------------------------------------------------

void MainDialog::OpenFind() {
  m_countText->hide();
  m_findEdit->show();
  m_findStatus->show();
  m_findEdit->setFocus(Qt::ShortcutFocusReason);
  m_findEdit->selectAll();
  if (!m_findEdit->text().isEmpty()) m_pane->Find(m_findEdit->text());
  ShowFindStatus();
}

void MainDialog::CloseFind() {
  m_findEdit->hide();
  m_findStatus->hide();
  if (m_progress->isHidden()) m_countText->show();
  m_pane->EndFind();
  FocusSearchEdit();
}

void MainDialog::ShowFindStatus() {
  m_findStatus->setText(m_pane->FindStatus());
}

void MainDialog::ShowFullTextControls(bool shown) {
  for (int id : {cmd::kOperator, cmd::kSearch, cmd::kHeadwordMode}) {
    m_buttons.value(id)->setVisible(shown);
  }
  m_termBEdit->setVisible(shown);
  m_buttons.value(cmd::kFullTextMode)->setVisible(!shown);
}

void MainDialog::ShowOperator() {
  const int op = m_session.Operator();
  SetButtonFaces(cmd::kOperator, face::kOperator[op],
                 QStringLiteral("Select boolean operator AND, OR, NOT (Alt+Q)"));
  m_buttons.value(cmd::kOperator)->setAccessibleName(QString::fromLatin1(kOperatorNames[op]));
}

// --- Search bar --------------------------------------------------------------

void MainDialog::OnSearchTextChanged() {
  Render(m_session.TypedText(ToWindows1252(m_searchEdit->text())));
}

void MainDialog::ToggleSearchMode() {
  Render(m_session.ToggleSearchMode());
  SelectSearchText();
}

void MainDialog::CycleOperator() {
  m_session.CycleOperator();
  ShowOperator();
  // In headword mode the second term's edit is hidden: typing must not go
  // into a field the user cannot see, so the focus stays on the search text.
  if (m_session.FullTextMode()) {
    m_termBEdit->SelectAllAndFocus();
  } else {
    SelectSearchText();
  }
}

void MainDialog::RunFullTextSearch() {
  if (!m_session.FullTextMode()) {
    Render(m_session.FollowSearchText());
    return;
  }
  FullTextQuery query;
  if (!m_session.PrepareFullTextSearch(ToWindows1252(m_termBEdit->text()), &query)) return;

  m_countText->hide();
  m_progress->setValue(0);
  m_progress->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Repainting the progress bar paints whatever else of the window is
  // waiting to be painted, and the panes fetch entries when they paint: that
  // must not happen while the scan holds the engine's buffers. So everything
  // pending is painted now, and the scan repaints only the progress bar.
  repaint();
  const BrowseView view = m_session.RunFullTextSearch(query, [this](int position) {
    m_progress->setValue(position);
    m_progress->repaint();
    return true;  // the scan runs to its end
  });
  QApplication::restoreOverrideCursor();
  if (!view.message.empty()) {
    ShowMessageBox(this, QString::fromStdString(view.message), QString::fromStdString(view.caption),
                   view.warning ? QMessageBox::Warning : QMessageBox::Information);
  }
  m_countText->show();
  m_progress->hide();
  Render(view);
}

void MainDialog::ShowCopiedWord(const std::string& word) {
  if (m_startFailed || m_shutDown) return;
  // A minimised window is restored, not brought to the front.
  if (isMinimized()) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
  }
  Render(m_session.QuickLookup(word));
}

void MainDialog::LookUpGameWord(const QString& word) {
  Render(m_session.GamesWord(ToWindows1252(word)));
}

void MainDialog::WarmCaches() {
  // The first search with each set of folding options decodes the headword
  // keys and folds them; doing it now spares the first keystroke. Neither
  // call touches the match set, so what the window shows stays the same.
  if (m_startFailed || m_shutDown) return;
  int32_t entry = -1;
  (void)m_dict.FindFirstHeadword("a*", FoldOptions{true, true, true}, &entry);
  (void)m_dict.FindFirstHeadword("a*", FoldOptions{true, true, false}, &entry);
  // The suggestions too, a moment later, so that the first word typed wrong
  // does not wait for them (a word typed wrong before then builds them).
  QTimer::singleShot(kPrepareSuggestionsDelayMs - kWarmDelayMs, this, [this] {
    if (!m_startFailed && !m_shutDown) m_session.PrepareSuggestions();
    DrawGlyphsAhead();
  });
}

void MainDialog::DrawGlyphsAhead() {
  // The glyphs of the text size in use that no run has drawn yet, a few at
  // a time between the user's keys, so that the next start reads them all
  // from the cache rather than opening the fonts.
  if (m_startFailed || m_shutDown || !m_pane) return;
  const GlyphSets& glyphs = GlyphSets::ForDevicePixelRatio(m_pane->viewport()->devicePixelRatioF());
  if (!glyphs.DrawAhead(m_textSize, kGlyphsAheadPerTurn)) {
    QTimer::singleShot(0, this, &MainDialog::DrawGlyphsAhead);
  }
}

// --- Entry pane host ---------------------------------------------------------

void MainDialog::CrossReferenceClicked(int32_t entry) {
  Render(m_session.FollowCrossReference(entry));
}

void MainDialog::WordClicked(const std::string& word) {
  Render(m_session.ClickEntryWord(word));
}

void MainDialog::WidthChanged() {
  Render(m_session.Relayout(BrowseSession::LayoutChange::EntryPane));
}

void MainDialog::PlayPronunciation(int32_t sound) {
  // The player is created at the first sound, so a session without sound never sets one up.
  if (!m_soundPlayer) m_soundPlayer = new SoundPlayer(this);
  // Looked for on every click, as the file is read afresh for every sound.
  m_soundPlayer->SetSoundFile(FindDocument(QStringLiteral("lexvra.snd")));
  m_soundPlayer->PlayPronunciation(sound);
}

void MainDialog::IgnoreNextClipboardChange() {
  m_state.ignoreClipboardCount = 1;
}

void MainDialog::CopyOrPrintEntry() {
  RunCommand(cmd::kCopyPrint);
}

void MainDialog::ShowDiagnostic(const QString& message) {
  // The pane says "This entry is damaged" itself, without taking the focus;
  // the detail goes to the terminal for whoever looks into the file.
  std::fprintf(stderr, "lexvra: entry %d: %s\n", int(m_pane ? m_pane->CurrentEntry() : -1),
               message.toLocal8Bit().constData());
}

// --- Keys, mouse, layout -------------------------------------------------------

void MainDialog::OnNavigationKey(int key, bool toEntryPane) {
  if (toEntryPane) {
    m_pane->OnKeyDown(key);
  } else {
    m_list->OnKeyDown(key);
  }
}

int MainDialog::AcceleratorCommand(const QKeyEvent* event) const {
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                           Qt::AltModifier | Qt::MetaModifier);
  if (mods & Qt::AltModifier) {
    // Matched on the typed character, whichever keys type it.
    const QString text = event->text();
    if (text == QLatin1String("<") || event->key() == Qt::Key_Less) return cmd::kNarrowList;
    if (text == QLatin1String(">") || event->key() == Qt::Key_Greater) return cmd::kWidenList;
  }
  if (mods == Qt::AltModifier) {
    switch (event->key()) {
      case Qt::Key_Left:
        return cmd::kBack;
      case Qt::Key_Right:
        return cmd::kForward;
      case Qt::Key_Down:
        return cmd::kNextLink;
      case Qt::Key_Up:
        return cmd::kPreviousLink;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return cmd::kFollowLink;
      case Qt::Key_P:
        return cmd::kPlayPronunciation;
      case Qt::Key_A:
        return cmd::kAboutDocument;
      case Qt::Key_B:
        return cmd::kBack;
      case Qt::Key_C:
        return cmd::kCopyPrint;
      case Qt::Key_E:
        return cmd::kEndMatterDocument;
      case Qt::Key_G:
        return cmd::kGames;
      case Qt::Key_H:
        return cmd::kHistory;
      case Qt::Key_K:
        return cmd::kStar;
      case Qt::Key_L:
        return cmd::kWordLists;
      case Qt::Key_O:
        return cmd::kOptions;
      case Qt::Key_Q:
        return cmd::kOperator;
      case Qt::Key_S:
        return cmd::kHeadwordMode;
      case Qt::Key_T:
        return cmd::kTextSize;
      default:
        return 0;
    }
  }
  if (mods == Qt::ControlModifier) {
    switch (event->key()) {
      case Qt::Key_Q:
        return cmd::kQuit;
      case Qt::Key_F:
        return cmd::kFindInEntry;
      case Qt::Key_C: {
        // The entry's selection, unless an edit has text selected of its
        // own: that edit copies it.
        const auto* edit = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
        const bool editCopies = edit && edit->hasSelectedText();
        return m_pane && m_pane->HasSelection() && !editCopies ? cmd::kCopySelection : 0;
      }
      default:
        break;  // Ctrl with a digit: below
    }
  }
  if (event->key() == Qt::Key_F3 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
    return mods == Qt::ShiftModifier ? cmd::kFindPrevious : cmd::kFindNext;
  }
  if (mods == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_F1:
        return cmd::kHelp;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return cmd::kSearch;
      case Qt::Key_Tab:
        return cmd::kNextEdit;
      default:
        return 0;
    }
  }
  if (mods == Qt::ControlModifier && event->key() >= Qt::Key_1 &&
      event->key() < Qt::Key_1 + kSuggestionKeys && !m_session.Suggestions().empty()) {
    return cmd::kFirstSuggestion + (event->key() - Qt::Key_1);
  }
  if (mods == Qt::ShiftModifier &&
      (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Tab)) {
    return cmd::kPreviousEdit;
  }
  if (mods == Qt::NoModifier && event->key() == Qt::Key_Backtab) return cmd::kPreviousEdit;
  return 0;
}

bool MainDialog::eventFilter(QObject* watched, QEvent* event) {
  if (!m_warmed && event->type() == QEvent::Paint && m_pane && watched == m_pane->viewport()) {
    // The start entry is being painted: warm the searches while the user
    // reads. Not at once: the painted window has yet to reach the X server
    // (the connection is flushed when the event loop next waits), and the
    // server's expose of the newly mapped window asks for it once more.
    m_warmed = true;
    QTimer::singleShot(kWarmDelayMs, this, &MainDialog::WarmCaches);
    // The clipboard and selection watch and the desktop's shortcut, once
    // the painted window has gone to the display (the connection is flushed
    // when the event loop waits, which a timer of 1 ms makes it do first).
    if (m_options.watchAfterFirstPaint) QTimer::singleShot(1, this, &MainDialog::WatchTheDesktop);
  }
  if (event->type() == QEvent::MouseButtonPress) {
    // The mouse's back and forward buttons, over any part of the window.
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    const int id = mouse->button() == Qt::BackButton      ? cmd::kBack
                   : mouse->button() == Qt::ForwardButton ? cmd::kForward
                                                          : 0;
    if (id != 0 && widget && widget->window() == this && !QApplication::activeModalWidget()) {
      RunCommand(id);
      return true;
    }
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
    return QWidget::eventFilter(watched, event);
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only keys for this window, and none while a modal box or dialog runs;
  // the History and Word lists windows take the keys that open and close
  // them, and the star's.
  const bool keptWindow =
      widget && widget->window() &&
      (widget->window() == m_historyWindow || widget->window() == m_listsWindow);
  if (!widget || (widget->window() != this && !keptWindow) || QApplication::activeModalWidget()) {
    return QWidget::eventFilter(watched, event);
  }
  auto* key = static_cast<QKeyEvent*>(event);
  if (widget == m_findEdit) {
    // In the find bar, Enter steps through the places found and Escape
    // closes it.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool escape = key->key() == Qt::Key_Escape;
    if ((enter && !(key->modifiers() & Qt::AltModifier)) || escape) {
      event->accept();
      if (event->type() == QEvent::KeyPress) {
        if (escape) {
          CloseFind();
        } else {
          RunCommand(key->modifiers() & Qt::ShiftModifier ? cmd::kFindPrevious : cmd::kFindNext);
        }
      }
      return true;
    }
  }
  const int id = AcceleratorCommand(key);
  if (id == 0 || (keptWindow && id != cmd::kHistory && id != cmd::kWordLists && id != cmd::kStar))
    return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::ShortcutOverride) {
    // Claim the key so that no shortcut of a control takes it.
    event->accept();
    return true;
  }
  RunCommand(id);
  return true;
}

void MainDialog::LayOut() {
  LayoutInput input;
  input.clientWidth = width();
  input.clientHeight = height();
  input.textSizeButtonHeight = m_buttons.value(cmd::kTextSize)->height();
  input.paneTop = m_placeholderTop;
  input.countTextHeight = m_countText->sizeHint().height();
  const ControlLayout layout = LayOutControls(input);
  auto place = [&layout](int id, QWidget* widget) {
    const ControlRect* rect = layout.Find(id);
    if (rect && widget) widget->setGeometry(rect->left, rect->top, rect->width, rect->height);
  };
  for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) place(it.key(), it.value());
  place(ctl::kSearchEdit, m_searchEdit);
  place(ctl::kTermBEdit, m_termBEdit);
  place(ctl::kLogo, m_logo);
  m_logo->setVisible(layout.LogoShown());
  place(ctl::kCountText, m_countText);
  place(ctl::kProgressBar, m_progress);
  place(ctl::kFindEdit, m_findEdit);
  place(ctl::kFindStatus, m_findStatus);
  place(ctl::kPlaceholder, m_splitter);
  // The suggestion line takes the top of the pane area while it is shown.
  if (m_suggestionLine->isVisible() && m_splitter) {
    if (const ControlRect* rect = layout.Find(ctl::kPlaceholder)) {
      const int lineHeight =
          std::min(m_suggestionLine->heightForWidth(rect->width), std::max(0, rect->height / 3));
      m_suggestionLine->setGeometry(rect->left, rect->top, rect->width, lineHeight);
      m_splitter->setGeometry(rect->left, rect->top + lineHeight, rect->width,
                              std::max(0, rect->height - lineHeight));
    }
  }
  if (m_list) Render(m_session.Relayout(BrowseSession::LayoutChange::Window));
}

void MainDialog::ApplyColours() {
  const Palette& colours = m_colours->Current();
  const QColor window = ToQColor(colours.window);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, window);
  setPalette(palette);
  setAutoFillBackground(true);
  const QColor text =
      ToQColor(m_settings.blueBackground ? colours.countText : colours.countTextOff);
  for (QLabel* label : {m_countText, m_findStatus, m_logo, m_corner}) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Window, window);
    label->setPalette(p);
  }
  // Edits and buttons take the standard controls' colours, not the
  // window's background.
  for (QWidget* w : {static_cast<QWidget*>(m_searchEdit), static_cast<QWidget*>(m_termBEdit),
                     static_cast<QWidget*>(m_progress)}) {
    w->setPalette(QApplication::palette(w));
  }
  {
    // Its own paper, not the window's blue.
    QPalette p = m_suggestionLine->palette();
    p.setColor(QPalette::Window, ToQColor(colours.suggestionPaper));
    p.setColor(QPalette::WindowText, ToQColor(colours.suggestionInk));
    p.setColor(QPalette::Link, ToQColor(colours.suggestionLink));
    m_suggestionLine->setPalette(p);
  }
  // The buttons stand on the window's own filled background.
  for (BitmapButton* button : std::as_const(m_buttons)) button->SetBackdrop(window);
  m_splitter->SetBarColour(window);
  m_list->SetColours(colours);
  m_pane->SetColours(colours);
  if (m_games) m_games->SetColours(colours);
}

void MainDialog::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!m_placed || m_startFailed) return;
  const QSize corner = m_corner->size();
  const QSize grip = m_sizeGrip->sizeHint();
  if (isMaximized()) {
    (m_settings.blueBackground ? static_cast<QWidget*>(m_corner)
                               : static_cast<QWidget*>(m_sizeGrip))
        ->hide();
  } else {
    m_corner->move(width() - corner.width(), height() - corner.height());
    m_sizeGrip->setGeometry(width() - grip.width(), height() - grip.height(), grip.width(),
                            grip.height());
    (m_settings.blueBackground ? static_cast<QWidget*>(m_corner)
                               : static_cast<QWidget*>(m_sizeGrip))
        ->show();
  }
  LayOut();
  update();
  SettingsChanged();
}

void MainDialog::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  KeepInsideTheScreen();
  SettingsChanged();
}

void MainDialog::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && m_placed && !m_startFailed) {
    resizeEvent(nullptr);
  }
}

bool MainDialog::InResizeCorner(const QPoint& p) const {
  const int side = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return p.x() >= width() - side && p.y() >= height() - side;
}

void MainDialog::BackgroundAct(BackgroundGesture::Act act) {
  QWindow* window = windowHandle();
  switch (act) {
    case BackgroundGesture::Act::StartMove:
      if (window) window->startSystemMove();
      break;
    case BackgroundGesture::Act::StartResize:
      if (window) window->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
      break;
    case BackgroundGesture::Act::ToggleMaximised:
      if (isMaximized()) {
        showNormal();
      } else {
        showMaximized();
      }
      break;
    case BackgroundGesture::Act::None:
      break;
  }
}

void MainDialog::mousePressEvent(QMouseEvent* event) {
  // A press on bare background: a drag moves the window, a double click
  // maximises it, the bottom right corner resizes it.
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  const QPoint p = event->position().toPoint();
  BackgroundAct(m_background.Press(p.x(), p.y(), InResizeCorner(p), isMaximized()));
  event->accept();
}

void MainDialog::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  const QPoint p = event->position().toPoint();
  BackgroundAct(m_background.Move(p.x(), p.y(), QApplication::startDragDistance()));
  event->accept();
}

void MainDialog::mouseReleaseEvent(QMouseEvent* event) {
  m_background.Release();
  QWidget::mouseReleaseEvent(event);
}

void MainDialog::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  BackgroundAct(m_background.DoubleClick(InResizeCorner(event->position().toPoint())));
  event->accept();
}

void MainDialog::wheelEvent(QWheelEvent* event) {
  // The wheel scrolls the pane under the pointer by one row or line per
  // notification, whichever control has the focus.
  event->accept();
  const QPoint global = event->globalPosition().toPoint();
  const bool away = event->angleDelta().y() > 0;
  if (m_list && m_list->rect().contains(m_list->mapFromGlobal(global))) {
    m_list->OnWheelStep(away ? -1 : +1);
  } else if (m_pane && m_pane->rect().contains(m_pane->mapFromGlobal(global))) {
    m_pane->SetTopLine(m_pane->TopLine() + (away ? -1 : +1));
  }
}

// --- What the window keeps for the user ------------------------------------------

void MainDialog::LoadKeptFiles() {
  // Beside a settings file named for the run (the tests'), else the user's.
  const QString folder = m_options.settingsPath.isEmpty()
                             ? QString()
                             : QFileInfo(m_options.settingsPath).absolutePath() + QLatin1Char('/');
  m_historyPath = !m_options.historyPath.isEmpty() ? m_options.historyPath
                  : !folder.isEmpty()              ? folder + QString::fromLatin1(kHistoryFileName)
                                                   : QString::fromStdString(HistoryPath());
  m_wordListsPath = !m_options.wordListsPath.isEmpty() ? m_options.wordListsPath
                    : !folder.isEmpty() ? folder + QString::fromLatin1(kWordListsFileName)
                                        : QString::fromStdString(WordListsPath());
  const int64_t now = QDateTime::currentSecsSinceEpoch();
  QStringList problems;
  if (!m_historyPath.isEmpty()) {
    const LoadReport report =
        m_session.UserHistory().Load(QFile::encodeName(m_historyPath).toStdString(), now);
    m_mayWriteHistory = report.MayWrite();
    if (!report.message.empty()) problems << QString::fromStdString(report.message);
  }
  if (!m_wordListsPath.isEmpty()) {
    const LoadReport report =
        m_session.Lists().Load(QFile::encodeName(m_wordListsPath).toStdString(), now);
    m_mayWriteLists = report.MayWrite();
    if (!report.message.empty()) problems << QString::fromStdString(report.message);
  }
  m_session.SetKeepHistory(m_settings.keepHistory != 0);
  for (const QString& problem : problems)
    ShowMessageBox(this, problem, QString(), QMessageBox::Warning);
}

void MainDialog::SaveHistory() {
  m_historySave->stop();
  if (!m_mayWriteHistory || m_historyPath.isEmpty()) return;
  (void)m_session.UserHistory().Save(QFile::encodeName(m_historyPath).toStdString());
}

void MainDialog::SaveWordLists() {
  if (!m_mayWriteLists || m_wordListsPath.isEmpty()) return;
  if (!m_session.Lists().Save(QFile::encodeName(m_wordListsPath).toStdString()))
    ShowMessageBox(this, QStringLiteral("The word lists cannot be written to ") + m_wordListsPath,
                   QString(), QMessageBox::Warning);
}

void MainDialog::ShowSuggestionLine() {
  const std::vector<BrowseView::Suggested>& found = m_session.Suggestions();
  if (found.empty()) {
    m_suggestionLine->hide();
  } else {
    QString text = QStringLiteral("No entry for \u201C") +
                   QString::fromStdString(found.empty() ? "" : "").toHtmlEscaped();
    QString word;
    // The word the line is for is the search text as typed or copied.
    text = QStringLiteral("No entry for \u201C%1\u201D. Did you mean: ")
               .arg(m_searchEdit->text().toHtmlEscaped());
    QStringList links;
    for (std::size_t i = 0; i < found.size(); ++i)
      links << QStringLiteral("<a href=\"%1\">%2</a>")
                   .arg(i)
                   .arg(QString::fromStdString(found[i].word).toHtmlEscaped());
    m_suggestionLine->setText(text + links.join(QStringLiteral(", ")));
    m_suggestionLine->setAccessibleName(QStringLiteral("Suggestions"));
    m_suggestionLine->show();
    m_suggestionLine->raise();
  }
  LayOut();
}

void MainDialog::ToggleHistoryWindow() {
  if (m_historyWindow && m_historyWindow->isVisible()) {
    m_historyWindow->close();
    FocusSearchEdit();
    return;
  }
  if (!m_historyWindow) {
    m_historyWindow = new HistoryWindow(this);
    connect(m_historyWindow, &HistoryWindow::itemChosen, this,
            [this](int index) { Render(m_session.ShowHistoryItem(std::size_t(index))); });
    connect(m_historyWindow, &HistoryWindow::clearRequested, this,
            [this] { Render(m_session.ClearUserHistory()); });
    connect(m_historyWindow, &HistoryWindow::keepChanged, this, [this](bool on) {
      m_session.SetKeepHistory(on);
      m_settings.keepHistory = on ? 1 : 0;
      SettingsChanged();
    });
    connect(m_historyWindow, &HistoryWindow::exportRequested, this, [this] {
      QString path = QStringLiteral("lexvra-history.apkg");
      if (!AskSaveFile(m_historyWindow, QStringLiteral("Export the history"),
                       QStringLiteral("Anki package (*.apkg);;CSV (*.csv)"), &path))
        return;
      std::vector<ListWord> words;
      for (const HistoryItem& i : m_session.UserHistory().Items())
        words.push_back({i.entry, i.word});
      ExportCards(words, QStringLiteral("Lexivara history"), path);
    });
  }
  m_historyWindow->Render(m_session.UserHistory(), m_session.KeepHistory());
  m_historyWindow->show();
  m_historyWindow->raise();
  m_historyWindow->activateWindow();
}

void MainDialog::ToggleWordListsWindow() {
  if (m_listsWindow && m_listsWindow->isVisible()) {
    m_listsWindow->close();
    FocusSearchEdit();
    return;
  }
  if (!m_listsWindow) {
    m_listsWindow = new WordListsWindow(this);
    auto say = [this](WordLists::Change change, const QString& name) {
      if (change == WordLists::Change::NameTaken)
        ShowMessageBox(m_listsWindow, QStringLiteral("There is a word list named ") + name +
                                          QStringLiteral(" already."));
      Render(m_session.ListsChanged());
    };
    connect(m_listsWindow, &WordListsWindow::listChosen, this, [this](const QString& name) {
      (void)m_session.Lists().SetCurrent(name.toStdString());
      Render(m_session.ListsChanged());
    });
    connect(m_listsWindow, &WordListsWindow::wordChosen, this, [this](const QString& list, int i) {
      Render(m_session.ShowListWord(list.toStdString(), std::size_t(i)));
    });
    connect(m_listsWindow, &WordListsWindow::createRequested, this,
            [this, say](const QString& name) {
              const WordLists::Change change = m_session.Lists().Create(name.toStdString());
              if (change == WordLists::Change::Done)
                (void)m_session.Lists().SetCurrent(name.toStdString());
              say(change, name);
            });
    connect(m_listsWindow, &WordListsWindow::renameRequested, this,
            [this, say](const QString& from, const QString& to) {
              say(m_session.Lists().Rename(from.toStdString(), to.toStdString()), to);
            });
    connect(m_listsWindow, &WordListsWindow::deleteRequested, this,
            [this, say](const QString& name) {
              say(m_session.Lists().Delete(name.toStdString()), name);
            });
    connect(m_listsWindow, &WordListsWindow::removeWordRequested, this,
            [this, say](const QString& list, int index) {
              const WordList* l = m_session.Lists().Find(list.toStdString());
              if (!l || index < 0 || std::size_t(index) >= l->words.size()) return;
              const ListWord w = l->words[std::size_t(index)];
              say(m_session.Lists().Remove(list.toStdString(), w.entry, w.word), list);
            });
    connect(m_listsWindow, &WordListsWindow::importRequested, this,
            [this, say](const QString& list, const QString& path) {
              std::string text;
              const QString name = list.isEmpty() ? QFileInfo(path).completeBaseName() : list;
              if (!ReadWholeFile(QFile::encodeName(path).toStdString(), &text).ok() ||
                  m_session.Lists().Import(name.toStdString(), text) < 0) {
                ShowMessageBox(m_listsWindow, path + QStringLiteral(" is not a file of words in "
                                                                    "UTF-8, one a line."));
                return;
              }
              say(WordLists::Change::Done, name);
            });
    connect(m_listsWindow, &WordListsWindow::exportRequested, this,
            [this](const QString& list, const QString& path) {
              const WordList* l = m_session.Lists().Find(list.toStdString());
              if (l) ExportCards(l->words, QStringLiteral("Lexivara: ") + list, path);
            });
  }
  m_listsWindow->Render(m_session.Lists());
  m_listsWindow->show();
  m_listsWindow->raise();
  m_listsWindow->activateWindow();
}

void MainDialog::ExportCards(const std::vector<ListWord>& words, const QString& deck,
                             const QString& path) {
  const std::string file = QFile::encodeName(path).toStdString();
  std::string bytes;
  QString done;
  if (path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
    for (const ListWord& w : words) bytes += w.word + "\n";
    done = QStringLiteral("%1 words written to %2").arg(words.size()).arg(path);
  } else {
    const bool apkg = !path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    CardSet cards;
    const QString sound = FindDocument(QStringLiteral("lexvra.snd"));
    if (!MakeCards(m_dict, words, apkg ? QFile::encodeName(sound).toStdString() : "", &cards)
             .ok()) {
      ShowMessageBox(this, QStringLiteral("The dictionary cannot be read."), QString(),
                     QMessageBox::Warning);
      return;
    }
    std::string error;
    if (apkg) {
      // SQLite and libzip come in now, with the card module.
      const auto build = reinterpret_cast<BuildAnkiPackageFunction>(
          ModuleSymbol(kAnkiModule, kBuildAnkiPackageSymbol));
      if (!build) error = "cannot load the card module " + ModulePath(kAnkiModule).toStdString();
      if (!build || !build(cards.notes, deck.toStdString(), QDateTime::currentMSecsSinceEpoch(),
                           &bytes, &error)) {
        ShowMessageBox(this, QString::fromStdString(error), QString(), QMessageBox::Warning);
        return;
      }
    } else {
      bytes = BuildCardsCsv(cards.notes);
    }
    done = QStringLiteral("%1 cards written to %2").arg(cards.notes.size()).arg(path);
    if (!cards.missing.empty()) {
      QStringList missing;
      for (const std::string& m : cards.missing) missing << QString::fromStdString(m);
      done += QStringLiteral("; no entry for ") + missing.join(QStringLiteral(", "));
    }
  }
  if (!SaveFileAtomically(file, bytes)) {
    ShowMessageBox(this, path + QStringLiteral(" cannot be written."), QString(),
                   QMessageBox::Warning);
    return;
  }
  ShowMessageBox(this, done + QLatin1Char('.'), QStringLiteral("Export"), QMessageBox::Information);
}

}  // namespace lexvra
