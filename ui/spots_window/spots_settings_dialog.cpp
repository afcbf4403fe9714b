// SPDX-License-Identifier: MIT
#include "ui/spots_window/spots_settings_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHostAddress>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include "live/cluster_session.h"
#include "ui/announcement.h"
#include "ui/help_request.h"
#include "ui/help_topics.h"
#include "ui/spots_window/wsjtx_receiver.h"

namespace bazvik {

namespace {

// The port box allows every nonzero 16-bit port, so the cast to std::uint16_t in accept cannot
// overflow.
constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;
// Room beside a field's hint: the frame, the margins and the clear button's place, pixels.
constexpr int kFieldPadding = 24;

// The label of a form's row, made before its field so that a screen reader meets it first.
QLabel* RowLabel(const QString& text, QWidget* parent) {
  return new QLabel(text, parent);
}

// A field showing `placeholder` whole while it is empty; the hint is its description too,
// read out by a screen reader after the label's name.
QLineEdit* Field(QLabel* label, const std::string& text, const QString& placeholder,
                 QWidget* parent) {
  auto* field = new QLineEdit(QString::fromStdString(text), parent);
  field->setPlaceholderText(placeholder);
  field->setAccessibleDescription(placeholder);
  // A field takes no more than the live settings allow; a longer pasted text is cut at that
  // length.
  field->setMaxLength(static_cast<int>(kLiveSettingMaxLength));
  // The width is the placeholder's width in the field's font plus kFieldPadding: a hint 200 pixels
  // wide gives a minimum of 224.
  field->setMinimumWidth(field->fontMetrics().horizontalAdvance(placeholder) + kFieldPadding);
  // The buddy lets the label's & mnemonic move the focus to the field.
  label->setBuddy(field);
  return field;
}

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SpotsSettingsDialog::SpotsSettingsDialog(const WsjtxSettings& wsjtx, const ClusterSettings& cluster,
                                         QWidget* parent)
    : QDialog(parent), wsjtx_(wsjtx), cluster_(cluster) {
  setWindowTitle(tr("Spots Settings"));
  QLabel* addressLabel = RowLabel(tr("WSJT-X &address:"), this);
  wsjtxAddress_ = Field(addressLabel, wsjtx.address, tr("such as 127.0.0.1"), this);
  QLabel* portLabel = RowLabel(tr("WSJT-X &port:"), this);
  wsjtxPort_ = new QSpinBox(this);
  wsjtxPort_->setRange(kLowestPort, kHighestPort);
  // QSpinBox clamps the value to its range, so a stored port of 0 shows as 1.
  wsjtxPort_->setValue(wsjtx.port);
  portLabel->setBuddy(wsjtxPort_);
  QLabel* groupLabel = RowLabel(tr("&Multicast group:"), this);
  multicastGroup_ = Field(groupLabel, wsjtx.multicastGroup,
                          tr("none; such as %1").arg(kSuggestedWsjtxGroup), this);
  QLabel* clusterLabel = RowLabel(tr("&Cluster:"), this);
  clusterAddress_ =
      Field(clusterLabel, cluster.address, tr("HOST:PORT, such as dxc.example.org:7300"), this);
  QLabel* loginLabel = RowLabel(tr("&Login call:"), this);
  login_ = Field(loginLabel, cluster.login, tr("your call"), this);
  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("settingsProblem"));
  // Plain text, so that a problem quoting what the user typed shows as typed, not as markup.
  problem_->setTextFormat(Qt::PlainText);
  problem_->setWordWrap(true);
  problem_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  problem_->setAccessibleName(tr("Problem"));
  // The line's room is there from the start, so that a refusal moves nothing.
  problem_->setFixedHeight(problem_->fontMetrics().lineSpacing() * kSettingsProblemLines);

  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  form->addRow(addressLabel, wsjtxAddress_);
  form->addRow(portLabel, wsjtxPort_);
  form->addRow(groupLabel, multicastGroup_);
  form->addRow(clusterLabel, clusterAddress_);
  form->addRow(loginLabel, login_);
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &SpotsSettingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &SpotsSettingsDialog::reject);
  // The Help button and the platform's help key both open the same Spots topic.
  const auto help = [this] { RequestHelp(this, kHelpSpotsKeyword); };
  connect(buttons, &QDialogButtonBox::helpRequested, this, help);
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, help);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(problem_);
  layout->addWidget(buttons);
  // A fixed size constraint makes the dialog take its layout's size hint; with the problem line's
  // fixed height, a refusal never resizes it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SpotsSettingsDialog::Refuse(const QString& problem, QWidget* field) {
  problem_->setText(problem);
  // The accessible name carries the reason, so a screen reader reading the line hears why, not
  // only "Problem".
  problem_->setAccessibleName(tr("Problem: %1").arg(problem));
  field->setFocus();
  Announce(field, problem, Announcement::kFailure);
}

void SpotsSettingsDialog::accept() {
  const QString address = wsjtxAddress_->text().trimmed();
  const QString group = multicastGroup_->text().trimmed();
  const QString cluster = clusterAddress_->text().trimmed();
  // The login call is checked and kept in capitals whatever case was typed.
  const QString login = login_->text().trimmed().toUpper();
  // Each field's description is its hint again until a refusal names it.
  for (QLineEdit* field : {wsjtxAddress_, multicastGroup_, clusterAddress_, login_}) {
    field->setAccessibleDescription(field->placeholderText());
  }
  // The checks run in the fields' order and return at the first failure, so one problem shows at a
  // time and the focus goes to its field.
  const QHostAddress groupAddress(group);
  // An empty address is refused too, as a QHostAddress made from an empty text is null.
  if (QHostAddress(address).isNull()) {
    Refuse(tr("The WSJT-X address must be an IP address of this machine, such as 127.0.0.1."),
           wsjtxAddress_);
    return;
  }
  // An empty group means no multicast; any other must parse and be a multicast address, so a
  // unicast address is refused.
  if (!group.isEmpty() && (groupAddress.isNull() || !groupAddress.isMulticast())) {
    Refuse(tr("The multicast group must be a multicast address, such as %1, or empty.")
               .arg(kSuggestedWsjtxGroup),
           multicastGroup_);
    return;
  }
  // An empty cluster address passes and leaves no cluster set.
  if (!cluster.isEmpty() && !ParseClusterAddress(cluster.toStdString())) {
    Refuse(tr("The cluster: %1.").arg(FromView(kClusterAddressFormHint)), clusterAddress_);
    return;
  }
  // A login call is required once a cluster is set, and a typed one must be valid even without a
  // cluster; both empty passes.
  if ((!login.isEmpty() || !cluster.isEmpty()) && !IsLoginCall(login.toStdString())) {
    Refuse(tr("The login call: %1.").arg(FromView(kLoginCallFormHint)), login_);
    return;
  }
  // The settings are written only after every check passes, so a refused OK leaves Wsjtx() and
  // Cluster() as the constructor got them; members of wsjtx_ not set here keep those values.
  wsjtx_.address = address.toStdString();
  wsjtx_.port = static_cast<std::uint16_t>(wsjtxPort_->value());
  wsjtx_.multicastGroup = group.toStdString();
  cluster_.address = cluster.toStdString();
  cluster_.login = login.toStdString();
  // Only this call closes the dialog as Accepted; every refusal returns before it.
  QDialog::accept();
}

}  // namespace bazvik
