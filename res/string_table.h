#pragma once
// The module's string table (Korean language block), the resources' texts
// exactly as the Windows build carries them.

#include <QString>

namespace res {

// The entry `id`, line feeds included; a null string when there is none.
QString LoadResourceString(int id);

}  // namespace res
