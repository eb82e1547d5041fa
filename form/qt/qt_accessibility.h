// What screen readers are told of the form and its boxes: the form is a window named by its
// caption, a picture drawn on it a graphic named by its description, a message box an
// alert. Qt's default makes a plain widget a "filler".
#pragma once

namespace form::qt {

// Once, before the first form is shown.
void InstallAccessibility();

}  // namespace form::qt
