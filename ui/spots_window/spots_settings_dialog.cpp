// SPDX-License-Identifier: MIT
#include "ui/spots_window/spots_settings_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "live/cluster_session.h"
#include "ui/spots_window/wsjtx_receiver.h"

namespace bazvik {

namespace {

constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;

QLineEdit* Field(const std::string& text, const QString& placeholder, QWidget* parent) {
  auto* field = new QLineEdit(QString::fromStdString(text), parent);
  field->setPlaceholderText(placeholder);
  field->setMaxLength(static_cast<int>(kLiveSettingMaxLength));
  return field;
}

}  // namespace

SpotsSettingsDialog::SpotsSettingsDialog(const WsjtxSettings& wsjtx, const ClusterSettings& cluster,
                                         QWidget* parent)
    : QDialog(parent), wsjtx_(wsjtx), cluster_(cluster) {
  setWindowTitle(tr("Spots Settings"));
  wsjtxAddress_ = Field(wsjtx.address, tr("such as 127.0.0.1"), this);
  wsjtxPort_ = new QSpinBox(this);
  wsjtxPort_->setRange(kLowestPort, kHighestPort);
  wsjtxPort_->setValue(wsjtx.port);
  multicastGroup_ =
      Field(wsjtx.multicastGroup, tr("none; such as %1").arg(kSuggestedWsjtxGroup), this);
  clusterAddress_ = Field(cluster.address, tr("HOST:PORT, such as dxc.example.org:7300"), this);
  login_ = Field(cluster.login, tr("your call"), this);
  problem_ = new QLabel(this);
  problem_->setTextFormat(Qt::PlainText);
  problem_->setWordWrap(true);
  problem_->hide();

  auto* form = new QFormLayout;
  form->addRow(tr("WSJT-X &address:"), wsjtxAddress_);
  form->addRow(tr("WSJT-X &port:"), wsjtxPort_);
  form->addRow(tr("&Multicast group:"), multicastGroup_);
  form->addRow(tr("&Cluster:"), clusterAddress_);
  form->addRow(tr("&Login call:"), login_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &SpotsSettingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &SpotsSettingsDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(problem_);
  layout->addWidget(buttons);
}

void SpotsSettingsDialog::accept() {
  const QString address = wsjtxAddress_->text().trimmed();
  const QString group = multicastGroup_->text().trimmed();
  const QString cluster = clusterAddress_->text().trimmed();
  const QString login = login_->text().trimmed().toUpper();
  QString problem;
  const QHostAddress groupAddress(group);
  if (QHostAddress(address).isNull()) {
    problem = tr("The WSJT-X address must be an IP address of this machine, such as 127.0.0.1.");
    wsjtxAddress_->setFocus();
  } else if (!group.isEmpty() && (groupAddress.isNull() || !groupAddress.isMulticast())) {
    problem = tr("The multicast group must be a multicast address, such as %1, or empty.")
                  .arg(kSuggestedWsjtxGroup);
    multicastGroup_->setFocus();
  } else if (!cluster.isEmpty() && !ParseClusterAddress(cluster.toStdString())) {
    problem =
        tr("The cluster: %1.")
            .arg(QString::fromUtf8(kClusterAddressFormHint.data(), kClusterAddressFormHint.size()));
    clusterAddress_->setFocus();
  } else if ((!login.isEmpty() || !cluster.isEmpty()) && !IsLoginCall(login.toStdString())) {
    problem = tr("The login call: %1.")
                  .arg(QString::fromUtf8(kLoginCallFormHint.data(), kLoginCallFormHint.size()));
    login_->setFocus();
  }
  if (!problem.isEmpty()) {
    problem_->setText(problem);
    problem_->show();
    return;
  }
  wsjtx_.address = address.toStdString();
  wsjtx_.port = static_cast<std::uint16_t>(wsjtxPort_->value());
  wsjtx_.multicastGroup = group.toStdString();
  cluster_.address = cluster.toStdString();
  cluster_.login = login.toStdString();
  QDialog::accept();
}

}  // namespace bazvik
