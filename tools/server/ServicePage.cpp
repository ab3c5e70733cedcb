/*
 * Returns a constant HTML page with the default status 200; its Chinese text is UTF-8, which both
 * the content type and the meta tag declare.
 */
#include "tools/server/ServicePage.h"

namespace lt::server {

Reply servicePage() {
    Reply r;
    r.contentType = "text/html; charset=utf-8";
    r.body = R"html(<!DOCTYPE html>
<html lang="zh-CN">
<head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>在线客服</title></head>
<body style="font-family: sans-serif; background: #fff7e8; color: #5a3d1e; text-align: center; padding: 3em 1em;">
<h1>在线客服</h1>
<p>您好，欢迎联系客服。</p>
<p>服务时间：每天 9:00 - 21:00</p>
</body>
</html>
)html";
    return r;
}

} // namespace lt::server
