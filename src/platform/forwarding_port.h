#pragma once
// A Port in front of another one: everything goes through unchanged unless a
// subclass steps in (a line with faults, a byte counter).
#include <memory>

#include "platform/services.h"

namespace velx {

class ForwardingPort : public Port {
 public:
  explicit ForwardingPort(std::unique_ptr<Port> inner) : inner_(std::move(inner)) {}
  bool Configure(const LineParameters& p) override { return inner_->Configure(p); }
  size_t Write(const uint8_t* bytes, size_t count) override { return inner_->Write(bytes, count); }
  size_t Read(uint8_t* bytes, size_t max) override { return inner_->Read(bytes, max); }
  size_t ReceivePending() override { return inner_->ReceivePending(); }
  bool TransmitEmpty() override { return inner_->TransmitEmpty(); }
  void Purge() override { inner_->Purge(); }
  void SetFlowControl(bool on) override { inner_->SetFlowControl(on); }
  void SetDtr(bool on) override { inner_->SetDtr(on); }
  void SetRts(bool on) override { inner_->SetRts(on); }
  bool Dsr() override { return inner_->Dsr(); }
  bool Dcd() override { return inner_->Dcd(); }
  void SendBreak(uint32_t ms) override { inner_->SendBreak(ms); }
  bool HungUp() override { return inner_->HungUp(); }
  int PollFd() const override { return inner_->PollFd(); }
  std::optional<uint64_t> NextArrivalMs() override { return inner_->NextArrivalMs(); }

 protected:
  std::unique_ptr<Port> inner_;
};

}  // namespace velx
