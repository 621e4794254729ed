// What the entry pane reports to the window that owns it. The pane shows
// the entries it is given and turns clicks into these reports; what follows
// from them (which entry is shown next, what the history records, what the
// search box says) is the owner's to decide. Every call comes on the
// user-interface thread.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace lexvra {

class EntryPaneHost {
 public:
  virtual ~EntryPaneHost() = default;

  // A click on a numbered cross-reference to `entry` (1 .. entry count - 1).
  // The owner may call LoadEntry from here.
  virtual void CrossReferenceClicked(int32_t entry) = 0;

  // A click on any other word: `word` as the click collected it, letters in
  // plain lower case (it may be empty, for a click on a digit). The owner
  // may call LoadEntry from here.
  virtual void WordClicked(const std::string& word) = 0;

  // A click on a sounded word or its speaker: play pronunciation `sound`.
  virtual void PlayPronunciation(int32_t sound) = 0;

  // The pane's width changed while it shows an entry, once the owner is
  // ready and the pane is wider than 80 pixels: the owner has the entry laid
  // out again for the new width (LoadEntry).
  virtual void WidthChanged() = 0;

  // Whether the main window has finished starting; until then a resize does
  // not lay the entry out again.
  virtual bool IsReady() const = 0;

  // The pane is about to put a selection on the clipboard: the clipboard
  // watch must not look up the change this makes.
  virtual void IgnoreNextClipboardChange() = 0;

  // The context menu's "Copy or print the entry": the Copy / Print command.
  virtual void CopyOrPrintEntry() = 0;

  // A message about malformed entry text ("fx too small"). The pane has
  // already said "This entry is damaged" in a line of its own; the host
  // must not take the focus for it (no message box: the keys being typed
  // would go into it). Called after the paint or load that found it has
  // finished (never from inside a paint), once per shown entry and message.
  virtual void ShowDiagnostic(const QString& message) = 0;
};

}  // namespace lexvra
