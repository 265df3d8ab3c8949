/*
 * Keeps the tree of interface views and runs their life cycle. Init marks a view initialised and
 * enters it in its parent's list. RemoveInnerView takes it out, hands it to its factory and then
 * calls Uninit, which tears down the subtree, each view's own hook before its children. After that
 * the view can go through Init again.
 */
#include "Core/Client/Ui/WidgetBase.h"

#include <algorithm>

#include "Base/TypeName.h"
#include "Core/Client/Ui/UiExceptions.h"
#include "Core/Client/Ui/UiFactory.h"

namespace Core::Client::Ui {
namespace {
// A null view is allowed, since Init passes on its parent, which may be null.
std::string TypeLine(const char* role, const WidgetBase* view) {
    if (!view) return std::string("View ") + role + " is NULL. \n";
    return std::string("View ") + role + " type: " + platform::ShortTypeNameOf(*view) + ". \n";
}
} // namespace

UiViewInitializeException::UiViewInitializeException(const WidgetBase* owner, const WidgetBase* child,
                                                     const std::string& message, std::exception_ptr inner)
    : platform::Exception(TypeLine("owner", owner) + TypeLine("child", child) + message + "\n"),
      ViewOwner(owner), ViewChild(child), InnerException(std::move(inner)) {}

void WidgetBase::Init(WidgetBase* parent, const std::string* layer, bool isDynamicCreated, UiFactory* factory) {
    // Checked before any field changes, so a refused second Init leaves the view as it was.
    if (_isInited) throw UiViewInitializeException(parent, this, "Can't init inited element");
    _parent = parent;
    // A null layer and an empty one both leave _layer empty; this flag tells them apart.
    _hasLayer = layer != nullptr;
    if (layer) _layer.assign(*layer); // keeps the pooled view's buffer
    else _layer.clear();
    _uiFactory = factory;
    _isDynamicCreated = isDynamicCreated;
    _isInited = true;
    if (parent) parent->AddInnerView(this);
}

void WidgetBase::AddInnerView(WidgetBase* view) {
    // Entries must be unique: RemoveInnerView erases one match, so a duplicate would stay behind.
    if (std::find(_innerViews.begin(), _innerViews.end(), view) != _innerViews.end())
        throw UiViewInitializeException(this, view, "Trying add view already added to this view.");
    _innerViews.push_back(view);
}

void WidgetBase::RemoveInnerView(WidgetBase* view) {
    if (!view) throw UiSystemException("Removed view can not be null. Owner viewType: " + platform::ShortTypeNameOf(*this));
    auto it = std::find(_innerViews.begin(), _innerViews.end(), view);
    if (it == _innerViews.end())
        throw UiSystemException("View owner: " + platform::ShortTypeNameOf(*this) + ". View removed: " +
                                platform::ShortTypeNameOf(*view) + " out of innerView list");
    // Uninit clears the view's _parent but does not touch the parent's list, so the entry has to
    // go here.
    _innerViews.erase(it);
    if (!view->_uiFactory) throw UiSystemException("widget " + view->Describe() + " is not initialized");
    view->_uiFactory->DisposeView(view);
    view->Uninit();
}

void WidgetBase::Uninit() {
    if (!_isInited) throw UiViewInitializeException(_parent, this, "Can't uninit uninited element");
    // A throwing clean-up hook must not leave a half-torn-down view that a pool would hand
    // out again still initialised: the teardown completes, then the first error is raised.
    std::exception_ptr failure;
    try {
        CustomUninit();
    } catch (...) {
        failure = std::make_exception_ptr(
            UiSystemException(platform::ShortTypeNameOf(*this) + ". Exception in CustomUninit", std::current_exception()));
    }
    // A child's teardown may detach siblings; walk a copy.
    const std::vector<WidgetBase*> children = _innerViews;
    for (WidgetBase* child : children) {
        // An earlier sibling's teardown may have uninitialised this child already, and a second
        // Uninit would throw.
        if (!child->_isInited) continue;
        try {
            child->Uninit();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    _innerViews.clear();
    _parent = nullptr;
    _isInited = false;
    if (failure) std::rethrow_exception(failure);
}

std::string WidgetBase::Describe() const { return gameObject().name() + " (" + platform::ShortTypeNameOf(*this) + ")"; }

} // namespace Core::Client::Ui
