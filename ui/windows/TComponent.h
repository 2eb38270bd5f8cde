#pragma once

#include <string>
#include <vector>

// What every component of a window shares: a name, and an owner that frees
// it. A component made with an owner is freed with it, the last made first;
// one freed earlier leaves its owner's list.
class TComponent {
 public:
  explicit TComponent(TComponent* owner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  // The components it owns, in the order they were made.
  const std::vector<TComponent*>& Components() const { return components_; }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

 private:
  TComponent* owner_;
  std::vector<TComponent*> components_;
  std::string name_;
};

// The object an event comes from, as its handler is told.
using TObject = TComponent;
