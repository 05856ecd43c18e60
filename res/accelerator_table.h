#pragma once
// Accelerator tables: key combinations and the commands they send.

#include <QKeyCombination>
#include <span>

namespace res {

struct AcceleratorResource {
  QKeyCombination keys;
  int commandId;
};

// The entries of table `id`, in resource order; empty when there is none.
std::span<const AcceleratorResource> LoadAcceleratorTable(int id);

}  // namespace res
