// A subscriber of the message bus. A handle that is destroyed leaves every
// list it was in, so the bus never calls a dead subscriber.
#pragma once

class Message;

class IMessageHandle {
 public:
  virtual void Handle(const Message& message) = 0;

 protected:
  IMessageHandle() = default;
  IMessageHandle(const IMessageHandle&) = default;
  IMessageHandle& operator=(const IMessageHandle&) = default;
  virtual ~IMessageHandle();
};
