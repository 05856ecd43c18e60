#pragma once
// The plugin's entry: creates the report viewer control for its class id.

#include <QObject>

#include "contract/control_interface.h"

class ReportViewerFactory : public QObject, public contract::IControlFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID ReportsControlFactory_iid FILE "reportviewer.json")
  Q_INTERFACES(contract::IControlFactory)

 public:
  contract::IDispatchControl* CreateControl(const QString& classId, QWidget* parent) override;
};
