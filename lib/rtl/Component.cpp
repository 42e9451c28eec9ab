// Components: ownership, names, notifications and the loading state.
#include "rtl/Component.h"

#include <algorithm>

#include "rtl/Exception.h"
#include "rtl/TextCase.h"
#include "rtl/TypeInfo.h"

namespace Classes {

namespace {
// Maintains an ownership tree in which the owner's FComponents and FNames and the child's FOwner
// change together, in Insert and Remove. Separately, FFreeNotifies links pairs of components, each
// listing the other, so that the end of either reaches its partner. Destruction marks the owned
// tree, tells the partners, frees the owned components and then leaves the owner. InsertComponent
// and RemoveComponent add Notification around the bare list changes, and SetName keeps the owner's
// name index in step with FName.
void PublishComponent(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TComponent> p(meta);
    p.Text("Name", &TComponent::Name, &TComponent::SetName);
    p.Ordinal("Tag", Typinfo::IntegerType(), &TComponent::Tag, &TComponent::SetTag).WithDefault(0);
}

// Lists here hold each component once, and the one sought is most often the last added.
void EraseLast(std::vector<TComponent*>& list, const TComponent* component) {
    const auto it = std::find(list.rbegin(), list.rend(), component);
    // A reverse iterator's base lies one element further on, so it is advanced first: for B in [A,
    // B, C], it.base() is C and next(it).base() is B.
    if (it != list.rend()) list.erase(std::next(it).base());
}

// Accepts ASCII letters, digits and underscores with no leading digit: "Edit1" passes, "1Edit" and
// the empty name do not.
bool IsValidIdent(const System::String& name) {
    if (name.empty()) return false;
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!alpha(name[0])) return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TComponent, TPersistent, "Classes", PublishComponent)

TComponent::TComponent(TComponent* owner) {
    // The owner's opInsert notification runs here, before derived constructors, so its handler
    // sees a plain TComponent that has no name yet.
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    Destroying();
    // Tell everyone who asked to hear of our removal, then free what we own.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        // Both halves of the link go before the call, so the partner can change its own links
        // freely. The loop reads the list afresh each round because Notification may shorten it.
        EraseLast(other->FFreeNotifies, this);
        other->Notification(this, TOperation::opRemove);
    }
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
    // A second call stops here, so ~TComponent can repeat a Destroying call made earlier by an
    // owner or a derived class.
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState << csDestroying;
    // Whoever watches it across a call into user code must not touch it from here on.
    ReleaseWatches();
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        // Detaching first leaves FOwner null, so the child's destructor does not call back into
        // RemoveComponent. The owner therefore gets no opRemove from ownership for these children.
        Remove(c);
        delete c;
    }
}

TComponent* TComponent::FindComponent(const System::String& name) const {
    if (name.empty()) return nullptr;
    return FNames.Find(name, FComponents);
}

void TComponent::SetName(const System::String& name) {
    if (name == FName) return;
    if (!name.empty() && !IsValidIdent(name))
        throw Sysutils::EComponentError("\"" + name + "\" is not a valid component name");
    if (FOwner) {
        // Validation may raise, so it precedes every change. A change of case only, "edit1" to
        // "Edit1", finds the component itself and passes.
        FOwner->ValidateRename(this, FName, name);
        // The new entry goes in before the old one comes out, so if adding fails the component is
        // still indexed under its present name.
        if (!name.empty()) FOwner->FNames.Add(name, this);
        if (!FName.empty()) FOwner->FNames.Remove(FName, this);
    }
    FName = name;
}

void TComponent::ValidateRename(TComponent* component, const System::String&, const System::String& newName) {
    TComponent* existing = FindComponent(newName);
    if (existing && existing != component)
        throw Sysutils::EComponentError("A component named " + newName + " already exists");
}

void TComponent::SetDesigning(bool value, bool children) {
    if (value) FComponentState << csDesigning;
    else FComponentState >> csDesigning;
    if (children)
        for (TComponent* c : FComponents) c->SetDesigning(value, true);
}

void TComponent::SetLoading(bool value) {
    // Changes this component's flag alone; owned components keep theirs.
    if (value) FComponentState << csLoading;
    else FComponentState >> csLoading;
}

void TComponent::SetReading(bool value) {
    if (value) FComponentState << csReading;
    else FComponentState >> csReading;
}

void TComponent::Loaded() { FComponentState >> csLoading; }

void TComponent::GetChildren(const std::function<void(TComponent*)>&, TComponent*) const {}

void TComponent::InsertComponent(TComponent* component) {
    // Leaving the former owner comes first, since a component has one FOwner. Inserting again into
    // the same owner moves it to the end of the list.
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    if (!component->FName.empty()) ValidateRename(component, {}, component->FName);
    Insert(component);
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    // The owner is told while the component is still listed and named. ClearFieldOf needs that
    // name as well, and Remove cuts the links last. The component must belong to this owner.
    Notification(component, TOperation::opRemove);
    ClearFieldOf(component);
    Remove(component);
}

void TComponent::Insert(TComponent* component) {
    if (!component->FName.empty()) FNames.Add(component->FName, component);
    FComponents.push_back(component);
    component->FOwner = this;
}

void TComponent::Remove(TComponent* component) {
    EraseLast(FComponents, component);
    if (!component->FName.empty()) FNames.Remove(component->FName, component);
    component->FOwner = nullptr;
}

// A published field named after a component that leaves must not keep pointing at it.
void TComponent::ClearFieldOf(const TComponent* component) {
    if (component->FName.empty()) return;
    if (const auto* field = ClassType().FindField(component->FName)) (*field)(this, nullptr);
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // Keeps each pair linked once, which EraseLast relies on, as it removes a single entry.
    if (IsFreeNotified(component)) return;
    FFreeNotifies.push_back(component);
    component->FFreeNotifies.push_back(this);
}

// Each side lists the other, so the shorter list answers: one action with many clients stays quick.
bool TComponent::IsFreeNotified(const TComponent* component) const {
    // For an action with 500 clients and a client with one link, this searches the client's single
    // entry.
    const bool mineShorter = FFreeNotifies.size() <= component->FFreeNotifies.size();
    const std::vector<TComponent*>& list = mineShorter ? FFreeNotifies : component->FFreeNotifies;
    const TComponent* sought = mineShorter ? component : this;
    return std::find(list.rbegin(), list.rend(), sought) != list.rend();
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    EraseLast(FFreeNotifies, component);
    EraseLast(component->FFreeNotifies, this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    // An owner losing a component also drops any free notification link with it, even when the
    // component lives on.
    if (operation == TOperation::opRemove && component) RemoveFreeNotification(component);
}

}  // namespace Classes
