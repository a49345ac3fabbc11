// Saves cut short by a power cut or a kill leave hidden temporary files beside their targets
// (the targets themselves stay whole). The front end removes those of the folders it writes
// when it starts.
#pragma once

namespace tv {

// The application folder and its lists folder.
void RemoveInterruptedSaves();

}  // namespace tv
