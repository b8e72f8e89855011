#pragma once

// The tracking-permission dialog: this platform asks for no such permission.
class ShowAttDialog {
 public:
  ShowAttDialog() = default;
};
