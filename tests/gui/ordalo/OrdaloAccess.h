/*
 * Forwards the window tests to TfrmOrdalo's private methods and fields through one held form
 * reference. Each method calls the same-named member or returns a reference to it, so tests can
 * both read and set the window's state. CatalogueWindow, for example, writes StartStamp this way
 * before its tests run.
 */
#pragma once

#include "gui/ordalo/Ordalo.h"
#include "gui/ordalo/OrdaloLayout.h"
#include "mall/MallCall.h"
#include "mall/MallReply.h"

#include <functional>
#include <string>
#include <vector>

// What the window tests reach of the main window beyond its components: its
// private methods and fields (the window befriends this class).
class TfrmOrdaloAccess {
public:
    explicit TfrmOrdaloAccess(TfrmOrdalo& form)
        : m_form(form)
    {
    }

    bool ParseMallReply(const std::string& reply) { return m_form.ParseMallReply(reply); }
    bool MallCall(const std::string& path, ordalo::MallReplyKind kind, ordalo::MallCallForm form,
                  const std::function<void(bool ok)>& act)
    {
        return m_form.MallCall(path, kind, form, act);
    }
    void ResetLocalData() { m_form.ResetLocalData(); }
    // The banner width and the other two layout arguments are fixed here, so tests only choose the
    // banner's path.
    void ShowBanner(const std::string& path) { m_form.ShowBanner(path, ordalo::forms::kBannerWidth, 60, 1); }
    void RefreshCartSummary(std::string& sellerCd) { m_form.RefreshCartSummary(sellerCd); }
    // Makes the window's file-server update from these site settings.
    void UseFileServerSettings(const ordalo::SiteSettings& site) { m_form.FileServer(site); }

    ordalo::MallReplyKind& XmlMode() { return m_form.XmlMode; }
    std::string& MallUrl() { return m_form.MallUrl; }
    std::string& CurMasterCD() { return m_form.CurMasterCD; }
    const std::string& CurSellerCD() const { return m_form.CurSellerCD; }
    const std::string& CartOrder() const { return m_form.CartOrder; }
    bool MonoEnabled() const { return m_form.MonoEnabled; }
    int& AdCount() { return m_form.AdCount; }
    int& AdIndex() { return m_form.AdIndex; }
    int& AdPos() { return m_form.AdPos; }
    // at() throws std::out_of_range for an index past AdTexts. A negative index, cast to a large
    // size_t, throws as well.
    const std::string& AdText(int index) const { return m_form.AdTexts.at(static_cast<std::size_t>(index)); }
    const std::vector<std::string>& MonoGoodsCodes() const { return m_form.m_monoGoodsCodes; }
    int WaitPos() const { return m_form.WaitPos; }
    bool FirstActivate() const { return m_form.FirstActivate; }
    bool& BannerReady() { return m_form.BannerReady; }
    std::string& BannerUrl() { return m_form.BannerUrl; }
    std::string& StartStamp() { return m_form.StartStamp; }
    const std::string& AdCurrent() const { return m_form.AdCurrent; }
    int WaitMax() const { return m_form.WaitMax; }

    // Catalogue lists and offers.
    void PruneInvisibleGoods() { m_form.PruneInvisibleGoods(); }
    void SetMonoEnabled(bool enabled) { m_form.MonoEnabled = enabled; }
    // This const overload of CurMasterCD gives const callers read-only access.
    const std::string& CurMasterCD() const { return m_form.CurMasterCD; }
    TADOQuery* CurGoodsSet() const { return m_form.CurGoodsSet; }

private:
    // The form is referenced, not owned, so it must outlive this object.
    TfrmOrdalo& m_form;
};
