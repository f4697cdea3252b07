#pragma once

/// The base of every event-bus payload; a payload is built new by its sender for each message.
class CustomEventArgs {
  public:
    virtual ~CustomEventArgs() = default;

  protected:
    CustomEventArgs() = default;
    CustomEventArgs(const CustomEventArgs&) = default;
    CustomEventArgs& operator=(const CustomEventArgs&) = default;
};
