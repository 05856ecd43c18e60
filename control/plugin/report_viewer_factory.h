#pragma once
// The plugin's entry: creates the report viewer control for its class id.

#include <QObject>

#include "contract/control_interface.h"

class ReportViewerFactory : public QObject, public IControlFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID ReportsControlFactory_iid FILE "reportviewer.json")
  Q_INTERFACES(IControlFactory)

 public:
  static constexpr char kClassId[] = "{0DEF32F8-170F-46F8-B1FF-4BF7443F5F25}";

  IDispatchControl* CreateControl(const QString& classId, QWidget* parent) override;
};
