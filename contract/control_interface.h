#pragma once
// The contract between the control runtime and an in-process control: what
// COM's class factory and IDispatch are on Windows. A control is a Qt plugin
// whose metadata names the class ids it serves:
//   {"classIds": ["{0DEF32F8-170F-46F8-B1FF-4BF7443F5F25}"]}

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtPlugin>

class QWidget;

namespace contract {

// The report viewer control's class id: the module creates it by this id,
// the control's plugin serves it (and names it in its metadata file).
inline constexpr char kReportViewerClassId[] = "{0DEF32F8-170F-46F8-B1FF-4BF7443F5F25}";

// One created control: a child window plus late-bound calls by member id.
class IDispatchControl {
 public:
  virtual ~IDispatchControl() = default;
  // The control's window; owned by its parent widget.
  virtual QWidget* Widget() = 0;
  // Calls member `dispatchId` as a method. False when the control has no such
  // member or the arguments do not fit it; `result` may be null.
  virtual bool Invoke(int dispatchId, const QVariantList& arguments, QVariant* result) = 0;
};

class IControlFactory {
 public:
  virtual ~IControlFactory() = default;
  // Creates the control of `classId` as a child of `parent`; null on failure.
  // The caller owns the returned object; its widget belongs to `parent`.
  virtual IDispatchControl* CreateControl(const QString& classId, QWidget* parent) = 0;
};

}  // namespace contract

#define ReportsControlFactory_iid "com.norvasta.reports.IControlFactory/1"
Q_DECLARE_INTERFACE(contract::IControlFactory, ReportsControlFactory_iid)
