// Components: owned by another component and freed with it, named, told of the removal of those they
// asked to hear of (FreeNotification), and read from form files with csLoading set until Loaded.
#pragma once

#include <vector>

#include "rtl/ComponentNames.h"
#include "rtl/Persistent.h"
#include "rtl/Set.h"

namespace Classes {

enum class TComponentStateItem {
    csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating, csFixups,
    csFreeNotification, csInline, csDesignInstance
};
using TComponentState = System::Set<TComponentStateItem, TComponentStateItem::csLoading,
                                    TComponentStateItem::csDesignInstance>;
using enum TComponentStateItem;

enum class TOperation { opInsert, opRemove };

/// A component: owned by another component and freed with it, named, told of the removal of those it asked to
/// hear of, and read from form files with csLoading set until Loaded.
class TComponent : public TPersistent {
    ZAQ_DECLARE_CLASS(TComponent)
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    TComponent* FindComponent(const System::String& name) const;

    const System::String& Name() const { return FName; }
    virtual void SetName(const System::String& name);
    /// Tag: a number of the program's own, stored with the component and otherwise unused.
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    TComponentState ComponentState() const { return FComponentState; }
    void SetDesigning(bool value, bool children = true);
    // Marks this component and those it owns as being read; Loaded clears the mark.
    void SetLoading(bool value);
    void SetReading(bool value);
    virtual void Loaded();

    // The parent relation that form files follow (controls inside their parent control).
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent([[maybe_unused]] TComponent* parent) {}
    // The children the writer stores inside this component, in creation order.
    virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const;

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);
    // Frees every owned component; controls call it while their own parts still exist.
    void DestroyComponents();
    // Marks the component as being destroyed (csDestroying) and tells its owned components so.
    void Destroying();

protected:
    // The owner hears of what it gains and loses; others only of the removal of components they
    // asked to hear of through FreeNotification.
    virtual void Notification(TComponent* component, TOperation operation);
    virtual void ValidateRename(TComponent* component, const System::String& oldName, const System::String& newName);
    TComponentState FComponentState;

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);
    void ClearFieldOf(const TComponent* component);
    bool IsFreeNotified(const TComponent* component) const;

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    TComponentNames FNames;
    std::vector<TComponent*> FFreeNotifies;
    System::String FName;
    int FTag = 0;
};

using TComponentClass = const System::TMetaClass*;

}  // namespace Classes
