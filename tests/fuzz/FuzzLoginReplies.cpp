#include "FuzzSupport.h"
#include "HaAuthReplies.h"
#include "HttpClient.h"
#include "UserError.h"

// The login-flow and token readers over any reply: the first line is the reply's content type,
// whose character set decodes the rest, the body; the first byte also picks the reader.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input = InputBytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    HttpReply reply;
    reply.Status = 200 + data[0] % 8 * 50;
    reply.ContentType = lineEnd < 0 ? QByteArray() : input.first(lineEnd);
    reply.Body = lineEnd < 0 ? input : input.sliced(lineEnd + 1);
    const QString text = reply.DeclaredCharsetText();
    try {
        switch (data[0] % 3) {
        case 0:
            Expect(!HaAuthReplies::ReadFlowId(text).isEmpty(), "a flow id is not empty");
            break;
        case 1:
            Expect(!HaAuthReplies::ReadAuthorizationCode(text, reply.Status).isEmpty(), "a code is not empty");
            break;
        default: {
            const TokenResult tokens = HaAuthReplies::ReadTokens(text, HaAuthReplies::LoginUnexpected);
            Expect(tokens.AccessToken && !tokens.AccessToken->isEmpty(), "an access token is not empty");
        }
        }
    } catch (const UserError& failure) {
        Expect(!MessageOf(failure).isEmpty(), "a failure says what went wrong");
    }
    return 0;
}
