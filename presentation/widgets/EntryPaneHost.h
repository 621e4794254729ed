// What the entry pane needs from the window that owns it. The main window
// implements it; the pane knows nothing else of the program around it.
// Every call comes on the user-interface thread.
#pragma once

#include <QString>

#include <cstdint>

namespace lexvra {

class EntryPaneHost {
 public:
  virtual ~EntryPaneHost() = default;

  // LoadEntry is about to replace `previous` (-1 when nothing was shown).
  // The host records it in the history, unless its skip-history-once flag
  // is set, in which case it clears the flag and records nothing.
  virtual void LeavingEntry(int32_t previous) = 0;

  // Whether full-text hits are marked in the entries shown; a click on a
  // word turns it off before asking for the word's entry.
  virtual bool HitMarking() const = 0;
  virtual void SetHitMarking(bool on) = 0;

  // A click asks for `entry` to be shown: the host leaves full-text mode if
  // it is on, makes the entry the pending display request (with
  // ForceDisplayOnce when forceDisplayOnce is set, as for a followed
  // cross-reference) and serves it. The host may call LoadEntry from here.
  virtual void RequestDisplay(int32_t entry, bool forceDisplayOnce) = 0;

  // A click on a sounded word or its speaker: play pronunciation `sound`.
  virtual void PlayPronunciation(int32_t sound) = 0;

  // Set while the pane writes a looked-up word into the search box, so that
  // the new text starts no search.
  virtual void SetSuppressSearchRefresh(bool on) = 0;

  // Whether the main window has finished starting; until then a resize does
  // not lay the entry out again.
  virtual bool IsReady() const = 0;

  // A message about malformed entry text ("fx too small"). The pane has
  // already said "This entry is damaged" in a line of its own; the host
  // must not take the focus for it (no message box: the keys being typed
  // would go into it). Called after the paint or load that found it has
  // finished (never from inside a paint), once per shown entry and message.
  virtual void ShowDiagnostic(const QString& message) = 0;
};

}  // namespace lexvra
