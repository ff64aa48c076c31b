// What implementers of IDataObject and IOleObject share.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "ole/data_transfer.h"

namespace ole {

/// The sinks that listen to an object.
class AdviseHolder {
 public:
  Connection Advise(IAdviseSink& sink);
  HRESULT Unadvise(Connection connection);
  std::vector<Connection> Connections() const;
  void Clear() { std::exchange(sinks_, {}); }

  /// A sink may end connections, or the holder itself, while it is being told.
  void Tell(const std::function<void(IAdviseSink&)>& news) const;

 private:
  std::map<Connection, Ref<IAdviseSink>> sinks_;
  Connection last_ = 0;
};

/// IDataObject for an object that can list and render its formats. It takes no data.
class DataSource : public IDataObject {
 public:
  HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) override;
  HRESULT GetDataHere(const FORMATETC& format, STGMEDIUM& medium) override;
  HRESULT QueryGetData(const FORMATETC& format) override;
  HRESULT GetCanonicalFormatEtc(const FORMATETC& format, FORMATETC& canonical) override;
  HRESULT SetData(const FORMATETC& format, const STGMEDIUM& medium) override;
  HRESULT EnumFormatEtc(DATADIR direction, Ref<IEnumFORMATETC>& formats) override;
  HRESULT DAdvise(IAdviseSink& sink, Connection& connection) override;
  HRESULT DUnadvise(Connection connection) override;
  HRESULT EnumDAdvise(std::vector<Connection>& connections) override;

 protected:
  virtual std::vector<FORMATETC> Formats() = 0;

  /// Called for listed formats only. Data for a stream is rendered as Bytes.
  virtual HRESULT Render(const FORMATETC& format, STGMEDIUM& medium) = 0;

  /// Tells the listeners that the picture has changed.
  void SendOnDataChange();

  AdviseHolder& DataListeners() { return listeners_; }

 private:
  AdviseHolder listeners_;
};

/// Data that is rendered already, for the clipboard or a drag.
class RenderedData final : public Object<DataSource> {
 public:
  /// Renders every format that `source` offers.
  static Ref<RenderedData> CopyOf(IDataObject& source);

  /// Data for a stream is given as Bytes.
  void Add(const FORMATETC& format, STGMEDIUM medium);

 private:
  std::vector<FORMATETC> Formats() override;
  HRESULT Render(const FORMATETC& format, STGMEDIUM& medium) override;

  std::vector<std::pair<FORMATETC, STGMEDIUM>> entries_;
};

}  // namespace ole
