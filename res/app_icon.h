#pragma once
// Icon resources: the application icon in its 16 and 32 pixel images.

#include <QIcon>

namespace res {

// Icon `id` (128, the application icon); a null icon for any other id.
QIcon LoadResourceIcon(int id);

}  // namespace res
