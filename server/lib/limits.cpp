/*
 * Decides who may connect, log in or create an account, from tables kept per address and, for
 * log-ins, also per account. AdmitConnection and ConnectionClosed must be paired, since the count
 * rises on one and falls on the other. LoginSlot hands out the moment for an attempt, and its
 * outcome is then reported through LoginFailed or LoginSucceeded. Forget keeps the back-off and
 * creation tables from growing without end.
 */
#include "lib/limits.h"

#include <algorithm>

namespace arx::server {
namespace {

constexpr int64_t HOUR_MS = 3600 * 1000;
// Back-off records are kept this long after the last failure.
constexpr int64_t FORGET_AFTER_MS = 15 * 60 * 1000;

}  // namespace

bool AddressLimits::AdmitConnection(const std::string& address, size_t openInAll) {
  size_t& mine = connections_[address];
  bool admitted = false;
  if (mine < settings_.connectionsPerAddress && openInAll < settings_.maxConnections) {
    // Capped so the unsigned subtraction below cannot wrap. With 4096 slots and 256 reserved, an
    // address that already has a connection is refused from 3840 open ones on, while a new one
    // gets in up to 4095.
    size_t reserve = std::min(settings_.reservedSlots, settings_.maxConnections);
    admitted = openInAll < settings_.maxConnections - reserve || mine == 0;
  }
  if (admitted) {
    ++mine;
  } else if (mine == 0) {
    // The lookup above created an entry; a refused address with no connections should not leave it
    // behind.
    connections_.erase(address);
  }
  return admitted;
}

void AddressLimits::ConnectionClosed(const std::string& address) {
  auto it = connections_.find(address);
  if (it == connections_.end()) return;
  if (--it->second == 0) connections_.erase(it);
}

size_t AddressLimits::ConnectionsFrom(const std::string& address) const {
  auto it = connections_.find(address);
  return it == connections_.end() ? 0 : it->second;
}

// With the default settings, failures 1, 2 and 3 give 500, 1000 and 2000 ms. The seventh reaches
// 32000, which ends the doubling and is cut to 30000.
int64_t AddressLimits::Delay(int failures) const {
  if (failures <= 0) return 0;
  int64_t delay = settings_.loginBackoffMs;
  for (int i = 1; i < failures && delay < settings_.loginBackoffMaxMs; ++i) delay *= 2;
  return std::min(delay, settings_.loginBackoffMaxMs);
}

// Folds ASCII capitals, so different spellings of an account share one record.
std::string AddressLimits::AccountKey(std::string_view account) {
  std::string key(account);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

int64_t AddressLimits::LoginSlot(const std::string& address, std::string_view account,
                                 int64_t now) {
  Backoff* byAddress = nullptr;
  Backoff* byAccount = nullptr;
  if (auto it = addressBackoff_.find(address); it != addressBackoff_.end()) byAddress = &it->second;
  if (auto it = accountBackoff_.find(AccountKey(account)); it != accountBackoff_.end())
    byAccount = &it->second;
  // The later of the two waits counts. After one failure at 1000, two attempts at 1200 get 1500
  // and 2000.
  int64_t at = now;
  for (Backoff* b : {byAddress, byAccount})
    if (b) at = std::max(at, b->readyAtMs);
  // The next attempt after this one waits again, even if this one is
  // still in the queue when it arrives.
  for (Backoff* b : {byAddress, byAccount})
    if (b && b->failures > 0) b->readyAtMs = at + Delay(b->failures);
  return at;
}

void AddressLimits::LoginFailed(const std::string& address, std::string_view account, int64_t now) {
  for (Backoff* b : {&addressBackoff_[address], &accountBackoff_[AccountKey(account)]}) {
    ++b->failures;
    b->lastFailureMs = now;
    // Never moves the time forward to an earlier moment, so slots LoginSlot has already given out
    // keep their spacing.
    b->readyAtMs = std::max(b->readyAtMs, now + Delay(b->failures));
  }
}

void AddressLimits::LoginSucceeded(const std::string& address, std::string_view account) {
  addressBackoff_.erase(address);
  accountBackoff_.erase(AccountKey(account));
}

bool AddressLimits::AdmitCreation(const std::string& address, int64_t now) {
  if (settings_.creationsPerHour <= 0) return true;
  // A sliding hour, oldest time first. Refused attempts are not recorded and so do not prolong the
  // wait.
  std::deque<int64_t>& times = creations_[address];
  while (!times.empty() && now - times.front() >= HOUR_MS) times.pop_front();
  if (times.size() >= static_cast<size_t>(settings_.creationsPerHour)) return false;
  times.push_back(now);
  return true;
}

void AddressLimits::Forget(int64_t now) {
  for (auto* table : {&addressBackoff_, &accountBackoff_}) {
    std::erase_if(*table, [now](const auto& entry) {
      // A record must be both old and past its reserved time, as LoginSlot can push that time on
      // without a new failure.
      return now - entry.second.lastFailureMs > FORGET_AFTER_MS && now >= entry.second.readyAtMs;
    });
  }
  std::erase_if(creations_, [now](const auto& entry) {
    return entry.second.empty() || now - entry.second.back() >= HOUR_MS;
  });
}

}  // namespace arx::server
