// The pictures of the main window kept ready-made (ReadyArt in
// controls/ArtResources.h), drawn at build time by app/artpixels.
#pragma once

namespace lexvra {

// Makes the ready-made pictures available to ReadyArt and RenderArt;
// before, every picture is drawn from its SVG. Cheap, and once is enough.
void RegisterReadyArt();

}  // namespace lexvra
